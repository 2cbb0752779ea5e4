#include "reference/reference_models.h"

#include <cinttypes>
#include <cstdio>

#if defined(TARSEVO_HAVE_MPFR)
#include <gmp.h>
#include <mpfr.h>
#endif

namespace tarsevo::testkit {

std::string Describe(Extended x) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "[%04X:%016" PRIX64 "]", x.SignExp(), x.Significand());
  std::string s = buf;
  if constexpr (kLongDoubleIsX87) {
    std::snprintf(buf, sizeof buf, " %.21Lg", ToLongDouble(x));
    s += buf;
  }
  return s;
}

Extended OperandGenerator::FullRange() {
  const auto biased = static_cast<uint16_t>(std::uniform_int_distribution<int>(1, Extended::kMaxBiasedExponent)(rng_));
  const uint16_t sign = (rng_() & 1u) != 0 ? Extended::kSignBit : uint16_t{0};
  return Extended::FromBits(static_cast<uint16_t>(sign | biased), rng_() | Extended::kLeadingBit);
}

Extended OperandGenerator::Moderate() {
  const int unbiased = std::uniform_int_distribution<int>(-80, 80)(rng_);
  const uint16_t sign = (rng_() & 1u) != 0 ? Extended::kSignBit : uint16_t{0};
  uint64_t sig = rng_() | Extended::kLeadingBit;
  // Short significands make exact results and ties common.
  const int keep = std::uniform_int_distribution<int>(1, 64)(rng_);
  if (keep < 64 && (rng_() & 1u) != 0) sig &= ~((uint64_t{1} << (64 - keep)) - 1);
  return Extended::FromBits(static_cast<uint16_t>(sign | (Extended::kExponentBias + unbiased)), sig);
}

Extended OperandGenerator::Subnormal() {
  const int bits = std::uniform_int_distribution<int>(1, 63)(rng_);
  const uint64_t sig = (rng_() >> (64 - bits)) | 1u;
  const uint16_t sign = (rng_() & 1u) != 0 ? Extended::kSignBit : uint16_t{0};
  return Extended::FromBits(sign, sig);
}

Extended OperandGenerator::NearOne() {
  const bool below = (rng_() & 1u) != 0;
  const int scale = std::uniform_int_distribution<int>(0, 62)(rng_);
  const uint64_t delta = (rng_() >> scale) | 1u;
  if (below) return Extended::FromBits(Extended::kExponentBias - 1, ~uint64_t{0} - (delta >> 1));
  return Extended::FromBits(Extended::kExponentBias, Extended::kLeadingBit | (delta >> 1));
}

Extended OperandGenerator::Near(Extended x) {
  const int64_t step = std::uniform_int_distribution<int64_t>(-3, 3)(rng_);
  uint64_t sig = x.Significand() + static_cast<uint64_t>(step);
  if ((sig & Extended::kLeadingBit) == 0 && x.BiasedExponent() != 0) sig = x.Significand();
  return Extended::FromBits(x.SignExp(), sig);
}

Extended OperandGenerator::Any() {
  switch (std::uniform_int_distribution<int>(0, 9)(rng_)) {
    case 0:
      return Subnormal();
    case 1:
      return NearOne();
    case 2:
      return Extended::FromInt(std::uniform_int_distribution<int64_t>(-100000, 100000)(rng_));
    case 3:
    case 4:
      return FullRange();
    default:
      return Moderate();
  }
}

#if defined(TARSEVO_HAVE_MPFR)
namespace {

constexpr mpfr_prec_t kPrecision = 64;
constexpr mpfr_exp_t kEmin = -16444;  // smallest subnormal 2^-16445 = 0.1 x 2^-16444
constexpr mpfr_exp_t kEmax = 16384;   // largest finite just below 2^16384

struct Mpfr {
  mpfr_t v;
  explicit Mpfr(mpfr_prec_t p = kPrecision) { mpfr_init2(v, p); }
  ~Mpfr() { mpfr_clear(v); }
  Mpfr(const Mpfr&) = delete;
  Mpfr& operator=(const Mpfr&) = delete;
};

// Exact: the 64-bit significand and exponent of x into an MPFR number.
void SetExtended(mpfr_t out, Extended x) {
  const int biased = x.BiasedExponent() == 0 ? 1 : x.BiasedExponent();
  mpfr_set_ui_2exp(out, 0, 0, MPFR_RNDN);
  mpz_t z;
  mpz_init(z);
  const uint64_t sig = x.Significand();
  mpz_import(z, 1, 1, sizeof sig, 0, 0, &sig);
  mpfr_set_z_2exp(out, z, biased - Extended::kExponentBias - 63, MPFR_RNDN);
  mpz_clear(z);
  if (x.IsNegative()) mpfr_neg(out, out, MPFR_RNDN);
}

// An MPFR number already rounded to the format into an Extended.
Extended GetExtended(const mpfr_t in) {
  if (mpfr_zero_p(in)) return mpfr_signbit(in) ? Extended::FromBits(Extended::kSignBit, 0) : Extended();
  mpz_t z;
  mpz_init(z);
  mpfr_exp_t e = mpfr_get_z_2exp(z, in);  // in = z * 2^e, z with the precision's bits
  const bool negative = mpz_sgn(z) < 0;
  mpz_abs(z, z);
  // Scale so that the integer has exactly 64 bits: z * 2^e = sig * 2^(e').
  const long bits = static_cast<long>(mpz_sizeinbase(z, 2));
  if (bits < 64) {
    mpz_mul_2exp(z, z, static_cast<mp_bitcnt_t>(64 - bits));
    e -= 64 - bits;
  } else if (bits > 64) {
    mpz_fdiv_q_2exp(z, z, static_cast<mp_bitcnt_t>(bits - 64));  // exact: at most 64 significant bits
    e += bits - 64;
  }
  uint64_t sig = 0;
  mpz_export(&sig, nullptr, 1, sizeof sig, 0, 0, z);
  mpz_clear(z);
  long biased = e + 63 + Extended::kExponentBias;
  if (biased < 1) {  // subnormal: shift down to the subnormal scale
    sig >>= (1 - biased);
    biased = 0;
  }
  const uint16_t sign = negative ? Extended::kSignBit : uint16_t{0};
  return Extended::FromBits(static_cast<uint16_t>(sign | static_cast<uint16_t>(biased)), sig);
}

template <typename Op>
MpfrResult Run(Op op) {
  const mpfr_exp_t oldMin = mpfr_get_emin(), oldMax = mpfr_get_emax();
  mpfr_set_emin(kEmin);
  mpfr_set_emax(kEmax);
  mpfr_clear_flags();
  Mpfr r;
  int t = op(r.v);
  t = mpfr_check_range(r.v, t, MPFR_RNDN);
  mpfr_subnormalize(r.v, t, MPFR_RNDN);
  MpfrResult out;
  out.divisionByZero = mpfr_divby0_p() != 0;
  out.invalid = mpfr_nanflag_p() != 0;
  out.overflow = mpfr_inf_p(r.v) != 0 && !out.divisionByZero;
  if (!out.overflow && !out.divisionByZero && !out.invalid) out.value = GetExtended(r.v);
  mpfr_set_emin(oldMin);
  mpfr_set_emax(oldMax);
  return out;
}

template <typename F>
MpfrResult Binary(Extended a, Extended b, F f) {
  return Run([&](mpfr_t r) {
    Mpfr x, y;
    SetExtended(x.v, a);
    SetExtended(y.v, b);
    return f(r, x.v, y.v, MPFR_RNDN);
  });
}

}  // namespace

MpfrResult MpfrAdd(Extended a, Extended b) { return Binary(a, b, mpfr_add); }
MpfrResult MpfrSub(Extended a, Extended b) { return Binary(a, b, mpfr_sub); }
MpfrResult MpfrMul(Extended a, Extended b) { return Binary(a, b, mpfr_mul); }
MpfrResult MpfrDiv(Extended a, Extended b) {
  // MPFR gives 0/0 = NaN (invalid) and x/0 = inf (division by zero).
  return Binary(a, b, mpfr_div);
}
MpfrResult MpfrLog10(Extended a) {
  return Run([&](mpfr_t r) {
    Mpfr x;
    SetExtended(x.v, a);
    return mpfr_log10(r, x.v, MPFR_RNDN);
  });
}

MpfrResult MpfrFromDecimal(const std::string& text) {
  return Run([&](mpfr_t r) {
    // Parsing at the target precision rounds once, correctly, over the
    // unbounded exponent range MPFR uses internally before check_range.
    return mpfr_strtofr(r, text.c_str(), nullptr, 10, MPFR_RNDN);
  });
}

std::pair<std::string, long> MpfrDecimalDigits(Extended x, int digits) {
  Mpfr v;
  SetExtended(v.v, x);
  mpfr_abs(v.v, v.v, MPFR_RNDN);
  mpfr_exp_t e = 0;
  char* s = mpfr_get_str(nullptr, &e, 10, static_cast<size_t>(digits), v.v, MPFR_RNDN);
  std::pair<std::string, long> out{s, static_cast<long>(e)};
  mpfr_free_str(s);
  return out;
}

namespace {

// The exact decimal digits of a value of at most 65 significant bits: the
// smallest such values need about 11,500 digits, so 16,600 make the
// conversion exact; then trailing zeros go.
std::pair<std::string, long> ExactDigits(const mpfr_t v) {
  mpfr_exp_t e = 0;
  char* s = mpfr_get_str(nullptr, &e, 10, 16600, v, MPFR_RNDN);
  std::string digits = s;
  mpfr_free_str(s);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return {digits, static_cast<long>(e)};
}

}  // namespace

std::pair<std::string, long> MpfrExactDecimal(Extended x) {
  Mpfr v;
  SetExtended(v.v, x.Abs());
  return ExactDigits(v.v);
}

std::pair<std::string, long> MpfrExactDecimalOfMidpointAbove(Extended x) {
  Mpfr v(kPrecision + 1);
  SetExtended(v.v, x.Abs());
  // Half a unit in the last place of x: subnormals share the scale of the smallest normal.
  const int biased = x.BiasedExponent() == 0 ? 1 : x.BiasedExponent();
  Mpfr half(kPrecision + 1);
  mpfr_set_ui_2exp(half.v, 1, biased - Extended::kExponentBias - 64, MPFR_RNDN);
  mpfr_add(v.v, v.v, half.v, MPFR_RNDN);  // exact at 65 bits
  return ExactDigits(v.v);
}

std::string DecimalText(const std::pair<std::string, long>& digitsAndExponent) {
  return "0." + digitsAndExponent.first + "e" + std::to_string(digitsAndExponent.second);
}
#endif

}  // namespace tarsevo::testkit
