#include "thermo/number_text.h"

#include <charconv>

namespace tarsevo::thermo {

std::string ShortestText(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace tarsevo::thermo
