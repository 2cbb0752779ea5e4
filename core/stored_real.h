// TStoredReal: the type of every real the calculation keeps. A binary
// floating-point number with a 40-bit significand (leading 1 and 39 fraction
// bits) and an exponent from -128 to 126, or zero.
//
// Storing an Extended rounds it by the first dropped bit alone (nearest, ties
// away from zero):
//   magnitude below 2^-128 (before rounding)    -> 0, no fault
//   2^127 or more after rounding                -> throws Fault::kOverflow
//   313.21 (extended)                           -> 313.209999999962747097015380859375
// Reading gives the stored value exactly, as an Extended.
#pragma once

#include <cstdint>

#include "core/extended.h"

namespace tarsevo {

class TStoredReal {
 public:
  static constexpr int kSignificandBits = 40;
  static constexpr int kMinExponent = -128;
  static constexpr int kMaxExponent = 126;

  constexpr TStoredReal() = default;  // 0
  explicit TStoredReal(Extended value);

  // A value already representable (40-bit significand, exponent in range);
  // for the program's constants, which tests check against their decimals.
  static constexpr TStoredReal FromExact(Extended value) {
    TStoredReal r;
    r.value_ = value;
    return r;
  }

  constexpr Extended Value() const { return value_; }
  constexpr operator Extended() const { return value_; }  // NOLINT: reading is exact

  // Same bits, so same value: a stored zero is always +0.
  friend constexpr bool operator==(TStoredReal a, TStoredReal b) { return a.value_.SameBits(b.value_); }

 private:
  Extended value_;
};

}  // namespace tarsevo
