// An operation's outcome for table-driven tests: the value it gave, or the
// fault it raised.
#pragma once

#include <optional>
#include <string>

#include "core/calc_error.h"
#include "core/extended.h"
#include "reference/reference_models.h"

namespace tarsevo::testkit {

struct Outcome {
  std::optional<Extended> value;
  std::optional<Fault> fault;

  static Outcome Of(Extended v) { return Outcome{v, std::nullopt}; }
  static Outcome Failed(Fault f) { return Outcome{std::nullopt, f}; }

  bool operator==(const Outcome& o) const {
    if (fault != o.fault) return false;
    if (value.has_value() != o.value.has_value()) return false;
    return !value || value->SameBits(*o.value);
  }
};

template <typename F>
Outcome Capture(F f) {
  try {
    return Outcome::Of(f());
  } catch (const CalcError& e) {
    return Outcome::Failed(e.fault());
  }
}

inline std::string ToString(const Outcome& o) {
  if (o.fault) {
    switch (*o.fault) {
      case Fault::kDivisionByZero:
        return "DivisionByZero";
      case Fault::kInvalidOperation:
        return "InvalidOperation";
      case Fault::kOverflow:
        return "Overflow";
      case Fault::kInvalidNumber:
        return "InvalidNumber";
    }
  }
  return o.value ? Describe(*o.value) : "nothing";
}

inline void PrintTo(const Outcome& o, std::ostream* os) { *os << ToString(o); }

}  // namespace tarsevo::testkit
