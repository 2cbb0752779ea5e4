#include "core/extended.h"

#include <bit>
#include <cstdlib>

#include "core/calc_error.h"
#include "core/detail/u128.h"

namespace tarsevo {
namespace {

using detail::U128;

constexpr uint64_t kHalfUlp = uint64_t{1} << 63;  // sigExtra at exactly half a unit in the last place

// An operand taken apart: value = sig * 2^(exp - bias - 63). Subnormals get
// exp 1 (their true scale) with the leading bit clear; zero has sig 0.
struct Unpacked {
  bool sign;
  int32_t exp;
  uint64_t sig;
};

Unpacked Unpack(Extended x) {
  const int biased = x.BiasedExponent();
  return Unpacked{x.IsNegative(), biased == 0 ? 1 : biased, x.Significand()};
}

// Shifts a non-zero significand left until its leading bit is set, lowering
// exp by the same amount (subnormal operands of * and /).
void Normalize(Unpacked& u) {
  const int shift = std::countl_zero(u.sig);
  u.sig <<= shift;
  u.exp -= shift;
}

Extended PackZero(bool sign) { return Extended::FromBits(sign ? Extended::kSignBit : uint16_t{0}, 0); }

// |a| + |b| with the sign given. Requires a.exp >= b.exp.
Extended AddMagnitudes(Unpacked a, Unpacked b, bool sign) {
  const U128 bAligned = detail::ShiftRightJam128(U128{b.sig, 0}, a.exp - b.exp);
  uint64_t sig = a.sig + bAligned.hi;
  uint64_t extra = bAligned.lo;
  int32_t exp = a.exp;
  if (sig < a.sig) {  // carry out of bit 63: shift the 65-bit sum right by one
    extra = (sig << 63) | (extra >> 1) | (extra & 1u);
    sig = (sig >> 1) | Extended::kLeadingBit;
    ++exp;
  }
  return detail::NormalizeRoundPack(sign, exp, sig, extra);
}

// |a| - |b| with the sign given. Requires |a| > |b| (so a.exp >= b.exp).
Extended SubtractMagnitudes(Unpacked a, Unpacked b, bool sign) {
  const U128 bAligned = detail::ShiftRightJam128(U128{b.sig, 0}, a.exp - b.exp);
  const uint64_t lo = 0 - bAligned.lo;
  const uint64_t hi = a.sig - bAligned.hi - (bAligned.lo != 0 ? 1u : 0u);
  return detail::NormalizeRoundPack(sign, a.exp, hi, lo);
}

bool MagnitudeLess(const Unpacked& a, const Unpacked& b) { return a.exp != b.exp ? a.exp < b.exp : a.sig < b.sig; }

Extended AddSigned(Unpacked a, Unpacked b) {
  if (a.sig == 0 && b.sig == 0) return PackZero(a.sign && b.sign);  // -0 + -0 = -0, else +0
  if (a.sig == 0) return detail::NormalizeRoundPack(b.sign, b.exp, b.sig, 0);
  if (b.sig == 0) return detail::NormalizeRoundPack(a.sign, a.exp, a.sig, 0);
  if (a.sign == b.sign) {
    return MagnitudeLess(a, b) ? AddMagnitudes(b, a, a.sign) : AddMagnitudes(a, b, a.sign);
  }
  if (a.exp == b.exp && a.sig == b.sig) return PackZero(false);  // x + (-x) = +0 when rounding to nearest
  return MagnitudeLess(a, b) ? SubtractMagnitudes(b, a, b.sign) : SubtractMagnitudes(a, b, a.sign);
}

}  // namespace

namespace detail {

Extended RoundPack(bool sign, int32_t exp, uint64_t sig, uint64_t sigExtra) {
  if (exp <= 0) {
    // Below the normal range: denormalise to the subnormal scale (biased 1).
    const U128 shifted = ShiftRightJam128(U128{sig, sigExtra}, 1 - exp);
    sig = shifted.hi;
    sigExtra = shifted.lo;
    exp = 0;
    if (sigExtra > kHalfUlp || (sigExtra == kHalfUlp && (sig & 1u) != 0)) ++sig;
    // A subnormal rounded up to 2^63 is the smallest normal number (biased 1).
    const uint16_t biased = (sig & Extended::kLeadingBit) != 0 ? 1 : 0;
    return Extended::FromBits(static_cast<uint16_t>((sign ? Extended::kSignBit : 0u) | biased), sig);
  }
  if (sigExtra > kHalfUlp || (sigExtra == kHalfUlp && (sig & 1u) != 0)) {
    ++sig;
    if (sig == 0) {  // 0xFFFF...F rounded up: 2^64, one binade higher
      sig = Extended::kLeadingBit;
      ++exp;
    }
  }
  if (exp > Extended::kMaxBiasedExponent) ThrowFault(Fault::kOverflow);
  return Extended::FromBits(static_cast<uint16_t>((sign ? Extended::kSignBit : 0u) | static_cast<uint16_t>(exp)), sig);
}

Extended NormalizeRoundPack(bool sign, int32_t exp, uint64_t sig, uint64_t sigExtra) {
  if (sig == 0) {
    if (sigExtra == 0) return PackZero(sign);
    sig = sigExtra;
    sigExtra = 0;
    exp -= 64;
  }
  const int shift = std::countl_zero(sig);
  if (shift != 0) {
    sig = (sig << shift) | (sigExtra >> (64 - shift));
    sigExtra <<= shift;
    exp -= shift;
  }
  return RoundPack(sign, exp, sig, sigExtra);
}

}  // namespace detail

Extended Extended::FromInt(int64_t value) {
  if (value == 0) return Extended();
  const bool negative = value < 0;
  // Magnitude in unsigned arithmetic, so that INT64_MIN is exact too.
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const int shift = std::countl_zero(magnitude);
  const int biased = kExponentBias + 63 - shift;
  return FromBits(static_cast<uint16_t>((negative ? kSignBit : 0u) | static_cast<uint16_t>(biased)),
                  magnitude << shift);
}

Extended operator+(Extended a, Extended b) { return AddSigned(Unpack(a), Unpack(b)); }

Extended operator-(Extended a, Extended b) { return AddSigned(Unpack(a), Unpack(-b)); }

Extended operator*(Extended a, Extended b) {
  Unpacked ua = Unpack(a), ub = Unpack(b);
  const bool sign = ua.sign != ub.sign;
  if (ua.sig == 0 || ub.sig == 0) return PackZero(sign);
  Normalize(ua);
  Normalize(ub);
  // sigA * sigB lies in [2^126, 2^128); its upper word scales as 2^(expA + expB - 2 bias - 62).
  const U128 product = detail::Mul64(ua.sig, ub.sig);
  return detail::NormalizeRoundPack(sign, ua.exp + ub.exp - Extended::kExponentBias + 1, product.hi, product.lo);
}

Extended operator/(Extended a, Extended b) {
  Unpacked ua = Unpack(a), ub = Unpack(b);
  const bool sign = ua.sign != ub.sign;
  if (ub.sig == 0) ThrowFault(ua.sig == 0 ? Fault::kInvalidOperation : Fault::kDivisionByZero);
  if (ua.sig == 0) return PackZero(sign);
  Normalize(ua);
  Normalize(ub);
  // Numerator sigA * 2^64, or sigA * 2^63 when sigA >= sigB, so that the first
  // quotient word lies in [2^63, 2^64); a second word and the final remainder
  // give the rounding bits.
  int32_t exp = ua.exp - ub.exp + Extended::kExponentBias - 1;
  uint64_t numHi = ua.sig, numLo = 0;
  if (ua.sig >= ub.sig) {
    numHi = ua.sig >> 1;
    numLo = ua.sig << 63;
    ++exp;
  }
  uint64_t rem = 0;
  const uint64_t q = detail::Div128By64(numHi, numLo, ub.sig, &rem);
  uint64_t rem2 = 0;
  uint64_t extra = detail::Div128By64(rem, 0, ub.sig, &rem2);
  if (rem2 != 0) extra |= 1u;
  return detail::RoundPack(sign, exp, q, extra);
}

std::weak_ordering operator<=>(Extended a, Extended b) {
  if (a.IsZero() && b.IsZero()) return std::weak_ordering::equivalent;
  if (a.IsNegative() != b.IsNegative()) return a.IsNegative() ? std::weak_ordering::less : std::weak_ordering::greater;
  // Same sign: the bit patterns (exponent, then significand) order the magnitudes.
  const std::weak_ordering magnitude = a.BiasedExponent() != b.BiasedExponent()
                                           ? a.BiasedExponent() <=> b.BiasedExponent()
                                           : a.Significand() <=> b.Significand();
  if (!a.IsNegative()) return magnitude;
  return 0 <=> magnitude;
}

bool operator==(Extended a, Extended b) { return (a <=> b) == 0; }

}  // namespace tarsevo
