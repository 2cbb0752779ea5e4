// The base-10 logarithm, correctly rounded to Extended.
//
// Method. A positive x is written as f * 2^E with f in [0.75, 1.5). With
// j = round(128 f) (96..192) and the table's 16-fraction-bit inverse
// I_j / 2^16 of j/128, r = f * I_j / 2^16 - 1 is computed exactly and
// |r| < 2^-7.4. Then
//   ln x     = E ln 2 + ln(1 + r) + L_j,      L_j = -ln(I_j / 2^16) (table)
//   log10 x  = ln x * log10(e)
// with ln(1 + r) summed as its Taylor series r - r^2/2 + r^3/3 - ...
//
// Error bound. The computation runs in WideFloat<N> (a 64N-bit significand,
// each operation truncated: relative error below 2^(2 - 64N)). The series
// stops where the next term is below 2^-(64N + 8) of |r|; its partial sums
// stay within 1 +- 2^-6 of |r| times the sum's value, so the series' K terms
// (K <= 40) carry at most 3K units of 2^(2 - 64N) relative to the sum. The
// table constants are truncated to N words (one more such unit each). Two
// additions may cancel: ln(1+r) + L_j, where |result| >= 1/257 against
// operands below 0.42 (a loss of at most 2^7 in relative terms; for j = 128,
// L_j = 0 and nothing cancels, which keeps x near 1 exact in relative terms),
// and E ln 2 + ln f, where for E != 0 |result| >= 0.28 against operands below
// |E| 0.7 + 0.41 (a loss below 2^2). All together the relative error stays
// below (3*40 + 10) * 2^(2 - 64N) * 2^7 * 2^2 < 2^(18 - 64N). The code uses
// 2^(20 - 64N).
//
// Rounding (Ziv's strategy). With the result y and that bound d, the value
// is certain once y - d and y + d round to the same Extended. With N = 2
// (128 bits) that fails only when log10 x lies within 2^-108 (relative) of a
// midpoint between two Extended values; the computation then repeats with
// N = 4 (256 bits, bound 2^-236). log10 x is never exactly a midpoint: it is
// rational only for x = 10^k, where it is the integer k.
#include <bit>
#include <cstdint>
#include <optional>

#include "core/calc_error.h"
#include "core/detail/log10_detail.h"
#include "core/detail/wide_float.h"
#include "core/extended.h"

namespace tarsevo {
namespace detail {
namespace {

struct RecipEntry {
  uint32_t inverse;  // I_j: the inverse of j/128 is I_j / 2^16
  bool negative;     // the sign of -ln(I_j / 2^16)
  LogConstant negLogInverse;
};

#include "core/detail/log_tables.inc"

// x = f * 2^e with f = sig / 2^fScale in [0.75, 1.5).
struct Reduced {
  uint64_t sig;
  int fScale;  // 63 or 64
  int32_t e;
};

constexpr uint64_t kThreeHalvesSig = uint64_t{3} << 62;  // 1.5 as sig / 2^63

Reduced Reduce(Extended x) {
  uint64_t sig = x.Significand();
  int32_t biased = x.BiasedExponent();
  if (biased == 0) {  // subnormal: normalise
    const int shift = std::countl_zero(sig);
    sig <<= shift;
    biased = 1 - shift;
  }
  const int32_t e = biased - Extended::kExponentBias;  // x = (sig / 2^63) * 2^e
  if (sig >= kThreeHalvesSig) return Reduced{sig, 64, e + 1};
  return Reduced{sig, 63, e};
}

// Where the Taylor series of ln(1 + r) may stop for a 64N-bit result.
constexpr int TaylorTerms(int words) { return (64 * words + 8) * 10 / 74 + 2; }

}  // namespace

template <int N>
WideFloat<N> Log10Approx(Extended x) {
  const Reduced red = Reduce(x);
  // j = round(128 f) = round(sig / 2^(fScale - 7)).
  const int jShift = red.fScale - 7;
  const int j = static_cast<int>(((red.sig >> (jShift - 1)) + 1) >> 1);
  const RecipEntry& entry = kRecipTable[j - kRecipFirstIndex];

  // r = sig * I_j / 2^(fScale + 16) - 1, exactly: the product has at most
  // 81 bits and the difference fits a signed 128-bit value.
  const U128 product = Mul64(red.sig, entry.inverse);
  const int oneShift = red.fScale + kRecipFractionBits;  // 79 or 80: 1.0 in product units
  const U128 one{uint64_t{1} << (oneShift - 64), 0};
  const bool rNegative = product.hi < one.hi || (product.hi == one.hi && product.lo < one.lo);
  const U128& larger = rNegative ? one : product;
  const U128& smaller = rNegative ? product : one;
  const U128 diff{larger.hi - smaller.hi - (larger.lo < smaller.lo ? 1u : 0u), larger.lo - smaller.lo};

  WideFloat<N> lnF;  // ln f = ln(1 + r) + L_j
  if (diff.hi != 0 || diff.lo != 0) {
    const WideFloat<N> r = WideFloat<N>::FromU128(rNegative, diff, -oneShift);
    // Taylor series, smallest terms last: sum of (-1)^(k+1) r^k / k.
    WideFloat<N> sum = r;
    WideFloat<N> power = r;
    for (int k = 2; k <= TaylorTerms(N); ++k) {
      power = Mul(power, r);
      WideFloat<N> term = DivSmall(power, static_cast<uint64_t>(k));
      if (k % 2 == 0) term.negative = !term.negative;
      sum = Add(sum, term);
    }
    lnF = sum;
  }
  if (entry.inverse != (uint32_t{1} << kRecipFractionBits)) {
    lnF = Add(lnF, WideFloat<N>::FromConstant(entry.negLogInverse, entry.negative));
  }

  WideFloat<N> lnX = lnF;
  if (red.e != 0) {
    const uint64_t magnitude = static_cast<uint64_t>(red.e < 0 ? -static_cast<int64_t>(red.e) : red.e);
    lnX = Add(MulSmall(WideFloat<N>::FromConstant(kLn2, red.e < 0), magnitude), lnF);
  }
  return Mul(lnX, WideFloat<N>::FromConstant(kLog10E));
}

template <int N>
Extended RoundToExtended(const WideFloat<N>& w) {
  if (w.IsZero()) return Extended();
  uint64_t extra = N >= 2 ? w.m[1] : 0;
  for (int i = 2; i < N; ++i) extra |= w.m[static_cast<size_t>(i)] != 0 ? 1u : 0u;
  // value = (m[0] + extra / 2^64) * 2^(exp - 64) = (sig + extra/2^64) * 2^(biased - bias - 63)
  return RoundPack(w.negative, w.exp - 1 + Extended::kExponentBias, w.m[0], extra);
}

template <int N>
std::optional<Extended> Log10Decided(Extended x) {
  const WideFloat<N> y = Log10Approx<N>(x);
  if (y.IsZero()) return Extended();  // x = 1 exactly
  WideFloat<N> bound = y;
  bound.exp -= 64 * N - kLog10ErrorBits;
  bound.negative = false;
  WideFloat<N> low = bound, high = bound;
  low.negative = true;
  low = Add(y, low);
  high = Add(y, high);
  const Extended lo = RoundToExtended(low), hi = RoundToExtended(high);
  if (lo.SameBits(hi)) return lo;
  return std::nullopt;
}

template WideFloat<2> Log10Approx<2>(Extended);
template WideFloat<4> Log10Approx<4>(Extended);
template Extended RoundToExtended<2>(const WideFloat<2>&);
template Extended RoundToExtended<4>(const WideFloat<4>&);
template std::optional<Extended> Log10Decided<2>(Extended);
template std::optional<Extended> Log10Decided<4>(Extended);

}  // namespace detail

Extended Log10(Extended x) {
  if (x.IsZero()) ThrowFault(Fault::kDivisionByZero);
  if (x.IsNegative()) ThrowFault(Fault::kInvalidOperation);
  std::optional<Extended> result = detail::Log10Decided<2>(x);
  if (!result) result = detail::Log10Decided<4>(x);
  // Undecided even at 256 bits would need log10 x within 2^-236 of a
  // midpoint; the nearest value of the 256-bit result is then the answer.
  return result ? *result : detail::RoundToExtended(detail::Log10Approx<4>(x));
}

}  // namespace tarsevo
