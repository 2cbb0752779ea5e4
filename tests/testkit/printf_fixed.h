// The independent model of the tables' fixed decimals: printf's "%.*f"
// (the value's exact binary expansion, rounded half to even), without the
// minus of a value that rounds to zero.
//   (53.98765, 2) -> "53.99"   (-0.004, 2) -> "0.00"   (0.125, 2) -> "0.12"
#pragma once

#include <cstdio>
#include <string>

namespace tarsevo::testkit {

inline std::string PrintfFixed(double value, int decimals) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  if (text.front() == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
  return text;
}

}  // namespace tarsevo::testkit
