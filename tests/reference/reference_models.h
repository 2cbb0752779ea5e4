// Independent models the core's exactness is checked against: the x87
// 80-bit long double (where the machine has one) and MPFR (correctly rounded
// arithmetic at any precision), both confined to the extended format's
// precision and exponent range.
#pragma once

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>

#include "core/extended.h"
#include "testkit/random_cases.h"

namespace tarsevo::testkit {

// The x87 extended format is long double here.
inline constexpr bool kLongDoubleIsX87 = LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384;

inline long double ToLongDouble(Extended x) {
  static_assert(sizeof(long double) >= 10);
  unsigned char bytes[sizeof(long double)] = {};
  const uint64_t sig = x.Significand();
  const uint16_t signExp = x.SignExp();
  std::memcpy(bytes, &sig, sizeof sig);
  std::memcpy(bytes + sizeof sig, &signExp, sizeof signExp);
  long double v;
  std::memcpy(&v, bytes, sizeof v);
  return v;
}

inline Extended FromLongDouble(long double v) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &v, sizeof v);
  uint64_t sig;
  uint16_t signExp;
  std::memcpy(&sig, bytes, sizeof sig);
  std::memcpy(&signExp, bytes + sizeof sig, sizeof signExp);
  return Extended::FromBits(signExp, sig);
}

// A readable form of an Extended for failure messages: bits and value.
std::string Describe(Extended x);

// Random Extended operands of several shapes: any exponent, moderate
// exponents, subnormals, integers, values near 1, and neighbours of a given
// value (for cancellation and ties).
class OperandGenerator {
 public:
  explicit OperandGenerator(uint64_t seed) : rng_(seed) {}
  Extended Any();             // any finite value, the shape chosen at random
  Extended Moderate();        // |x| in [2^-80, 2^80]
  Extended Subnormal();       // biased exponent 0
  Extended NearOne();         // 1 +- a few units, or 1 +- a small random amount
  Extended Near(Extended x);  // x plus or minus a few units in its last place
  Extended FullRange();       // uniformly random biased exponent, random significand
  uint64_t Bits() { return rng_(); }
  std::mt19937_64& Engine() { return rng_; }

 private:
  std::mt19937_64 rng_;
};

#if defined(TARSEVO_HAVE_MPFR)
// Correctly rounded results in the extended format (64-bit precision, its
// exponent range, gradual underflow), computed by MPFR. nullopt where the
// result overflows the format; the flags say which fault the operation had.
struct MpfrResult {
  std::optional<Extended> value;
  bool overflow = false;
  bool divisionByZero = false;
  bool invalid = false;
};
MpfrResult MpfrAdd(Extended a, Extended b);
MpfrResult MpfrSub(Extended a, Extended b);
MpfrResult MpfrMul(Extended a, Extended b);
MpfrResult MpfrDiv(Extended a, Extended b);
MpfrResult MpfrLog10(Extended a);
// A decimal text (digits, optional '.', optional exponent; no blanks) rounded
// to the format.
MpfrResult MpfrFromDecimal(const std::string& text);
// The decimal expansion of x to `digits` significant digits, rounded to
// nearest (ties to even): the digit string and the exponent E of 0.d1d2... x 10^E.
std::pair<std::string, long> MpfrDecimalDigits(Extended x, int digits);
// The exact decimal value of x, as digits and exponent E (0.d1d2... x 10^E).
std::pair<std::string, long> MpfrExactDecimal(Extended x);
// The exact decimal value of the midpoint between |x| (non-zero) and the next
// Extended above it.
std::pair<std::string, long> MpfrExactDecimalOfMidpointAbove(Extended x);
// A decimal text in the form "0.<digits>e<E>" that MPFR and the program both read.
std::string DecimalText(const std::pair<std::string, long>& digitsAndExponent);
#endif

}  // namespace tarsevo::testkit
