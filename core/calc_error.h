// The one failure type of the calculation: a floating-point fault or a text
// that is not a number. It carries the message the user sees.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tarsevo {

enum class Fault {
  kDivisionByZero,    // "Floating point division by zero"
  kInvalidOperation,  // "Invalid floating point operation"
  kOverflow,          // "Floating point overflow"
  kInvalidNumber,     // "'<text>' is not a valid floating point value"
};

class CalcError : public std::runtime_error {
 public:
  CalcError(Fault fault, const std::string& message) : std::runtime_error(message), fault_(fault) {}
  Fault fault() const noexcept { return fault_; }

 private:
  Fault fault_;
};

// Throws the fault with its fixed message. InvalidNumber needs the text and
// goes through ThrowInvalidNumber instead.
[[noreturn]] void ThrowFault(Fault fault);
[[noreturn]] void ThrowInvalidNumber(std::string_view text);

// The text an error box shows for a failure message: the message, plus a full
// stop when it is not empty and its last character has a higher code than the
// full stop.
//   "Floating point overflow"  -> "Floating point overflow."
//   "File not found"           -> "File not found."
//   "I/O error 5"              -> "I/O error 5."
//   "'x' is not ... value"     -> "'x' is not ... value."
//   "Done."                    -> "Done."
//   "(x)", "it's '", ""        -> unchanged
std::string ErrorBoxText(std::string_view message);

}  // namespace tarsevo
