#include "core/calc_error.h"

namespace tarsevo {

void ThrowFault(Fault fault) {
  switch (fault) {
    case Fault::kDivisionByZero:
      throw CalcError(fault, "Floating point division by zero");
    case Fault::kInvalidOperation:
      throw CalcError(fault, "Invalid floating point operation");
    case Fault::kOverflow:
      throw CalcError(fault, "Floating point overflow");
    case Fault::kInvalidNumber:
      break;
  }
  ThrowInvalidNumber("");
}

void ThrowInvalidNumber(std::string_view text) {
  std::string message;
  message.reserve(text.size() + 40);
  message += '\'';
  message += text;
  message += "' is not a valid floating point value";
  throw CalcError(Fault::kInvalidNumber, message);
}

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  // Compared as unsigned 8-bit codes: a byte above 127 also gets its full stop.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
    text += '.';
  }
  return text;
}

}  // namespace tarsevo
