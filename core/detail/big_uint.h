// BigUInt: an unsigned integer of any size, for the exact decimal <-> binary
// conversions of texts that do not fit the fast paths (many digits, large
// exponents). Only what those conversions need.
#pragma once

#include <cstdint>
#include <vector>

#include "core/detail/u128.h"

namespace tarsevo::detail {

class BigUInt {
 public:
  BigUInt() = default;
  explicit BigUInt(uint64_t value);

  bool IsZero() const { return limbs_.empty(); }
  // Number of significant bits (0 for zero).
  int64_t BitLength() const;

  // *this = *this * factor + addend.
  void MulAddSmall(uint32_t factor, uint32_t addend);
  // *this *= 10^n.
  void MulPow10(int64_t n);
  // *this <<= bits.
  void ShiftLeft(int64_t bits);

  // Three-way comparison: negative, zero or positive as a < b, a == b, a > b.
  static int Compare(const BigUInt& a, const BigUInt& b);

  // Long division with a short quotient: returns floor(*this / divisor) and
  // leaves the remainder in *this. Requires divisor != 0 and a quotient below
  // 2^127 (the callers scale both sides so that it has 64 to 70 bits).
  U128 DivideShortQuotient(const BigUInt& divisor);

 private:
  void Trim();
  void SubtractShifted(const BigUInt& b, int64_t bits);        // *this -= b << bits; requires the result >= 0
  bool LessThanShifted(const BigUInt& b, int64_t bits) const;  // *this < b << bits

  std::vector<uint32_t> limbs_;  // least significant first, no leading zero limbs
};

}  // namespace tarsevo::detail
