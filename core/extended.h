// Extended: the evaluation format of every formula. A binary floating-point
// number with a 64-bit significand (explicit leading bit) and the 15-bit
// exponent of the 80-bit extended format, computed in software so that the
// same inputs give the same bits on every compiler and CPU.
//
// Every operation is rounded to nearest, ties to even. Values are always
// finite: where IEEE arithmetic would produce an infinity or a NaN, the
// operation throws CalcError instead, in evaluation order:
//   x / 0 with x != 0, Log10(0)        -> Fault::kDivisionByZero
//   0 / 0, Log10(x) with x < 0         -> Fault::kInvalidOperation
//   a result too large for the format  -> Fault::kOverflow
// Results too small for the format underflow gradually to subnormals and then
// to zero without any fault; inexact results are no fault.
#pragma once

#include <compare>
#include <cstdint>

namespace tarsevo {

class Extended {
 public:
  static constexpr int kExponentBias = 16383;
  static constexpr int kMaxBiasedExponent = 0x7FFE;  // 0x7FFF would be infinity/NaN
  static constexpr uint16_t kSignBit = 0x8000;
  static constexpr uint16_t kExponentMask = 0x7FFF;
  static constexpr uint64_t kLeadingBit = uint64_t{1} << 63;

  constexpr Extended() = default;  // +0

  // The value with this bit pattern (sign and biased exponent, significand),
  // as the 80-bit format lays them out. The pattern must be canonical and
  // finite: biased exponent 0 with the leading bit clear (zero or subnormal),
  // or 1..kMaxBiasedExponent with the leading bit set.
  static constexpr Extended FromBits(uint16_t signExp, uint64_t significand) {
    Extended x;
    x.signExp_ = signExp;
    x.sig_ = significand;
    return x;
  }

  // Exact: every 64-bit integer fits the 64-bit significand.
  static Extended FromInt(int64_t value);

  constexpr uint16_t SignExp() const { return signExp_; }
  constexpr uint64_t Significand() const { return sig_; }
  constexpr int BiasedExponent() const { return signExp_ & kExponentMask; }
  constexpr bool IsNegative() const { return (signExp_ & kSignBit) != 0; }
  constexpr bool IsZero() const { return sig_ == 0; }

  constexpr Extended operator-() const { return FromBits(static_cast<uint16_t>(signExp_ ^ kSignBit), sig_); }
  constexpr Extended Abs() const { return FromBits(static_cast<uint16_t>(signExp_ & kExponentMask), sig_); }

  // True when both hold the same bits (+0 and -0 differ here, not under ==).
  constexpr bool SameBits(Extended other) const { return signExp_ == other.signExp_ && sig_ == other.sig_; }

 private:
  uint16_t signExp_ = 0;
  uint64_t sig_ = 0;
};

Extended operator+(Extended a, Extended b);
Extended operator-(Extended a, Extended b);
Extended operator*(Extended a, Extended b);
Extended operator/(Extended a, Extended b);

// Numeric order; +0 and -0 are equal.
std::weak_ordering operator<=>(Extended a, Extended b);
bool operator==(Extended a, Extended b);

// Base-10 logarithm, correctly rounded (nearest, ties to even).
//   Log10(100) -> 2 exactly;  Log10(0) -> DivisionByZero;  Log10(-1) -> InvalidOperation
Extended Log10(Extended x);

namespace detail {

// Rounds sign * (sig + sigExtra / 2^64) * 2^(exp - bias - 63) to an Extended,
// nearest, ties to even, the one place where any operation loses bits.
// Valid input: sig has its leading bit set; exp may lie outside the format's
// range (at or below 0 the value is denormalised first, shifting the dropped
// bits into sigExtra with any lost non-zero bit kept as a sticky 1).
// Throws Overflow when the rounded value is too large for the format.
Extended RoundPack(bool sign, int32_t exp, uint64_t sig, uint64_t sigExtra);

// RoundPack for a (sig, sigExtra) pair that may have leading zeros: shifts it
// left until the leading bit is set, lowering exp to match. A zero pair gives
// a zero of the given sign.
Extended NormalizeRoundPack(bool sign, int32_t exp, uint64_t sig, uint64_t sigExtra);

}  // namespace detail
}  // namespace tarsevo
