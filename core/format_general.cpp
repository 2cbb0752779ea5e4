// Real to text: the general number format and plain integers (the contract
// is in number_text.h).
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>

#include "core/detail/big_uint.h"
#include "core/detail/u128.h"
#include "core/number_text.h"

namespace tarsevo {
namespace {

using detail::BigUInt;
using detail::U128;

constexpr int kFormatDigits = 18;
constexpr uint64_t kPow10_17 = 100'000'000'000'000'000u;
constexpr uint64_t kPow10_18 = 1'000'000'000'000'000'000u;
constexpr int kMaxPow10InU128 = 38;

constexpr std::array<U128, kMaxPow10InU128 + 1> MakePow10Table() {
  std::array<U128, kMaxPow10InU128 + 1> t{};
  U128 v{0, 1};
  for (int k = 0; k <= kMaxPow10InU128; ++k) {
    t[static_cast<size_t>(k)] = v;
    // v *= 10
    const U128 lo = detail::Mul64Portable(v.lo, 10);
    v = U128{v.hi * 10 + lo.hi, lo.lo};
  }
  return t;
}
constexpr std::array<U128, kMaxPow10InU128 + 1> kPow10 = MakePow10Table();

// floor(n * log10(2)) for |n| < 2^20, give or take one where n log10(2) lies
// within 2^-12 of an integer; the caller corrects for that.
constexpr int64_t kLog10Of2Times2To32 = 1'292'913'986;
int64_t FloorLog10Of2Times(int64_t n) { return (n * kLog10Of2Times2To32) >> 32; }

struct ScaledQuotient {
  uint64_t q;       // floor(x * 10^k), below 2^64 for the k asked
  int halfCompare;  // remainder against half the divisor: -1 below, 0 equal, 1 above
};

// floor(sig * 2^e * 10^k) and where the rest stands against one half, with
// 192-bit integers. Valid when e <= 0, 0 <= k <= 38 and -e < 192.
ScaledQuotient ScaleFast(uint64_t sig, int64_t e, int64_t k) {
  const U128 p10 = kPow10[static_cast<size_t>(k)];
  const U128 lo = detail::Mul64(sig, p10.lo);
  const U128 hi = detail::Mul64(sig, p10.hi);
  // 192-bit product as words w2:w1:w0.
  const uint64_t w0 = lo.lo;
  const uint64_t w1 = lo.hi + hi.lo;
  const uint64_t w2 = hi.hi + (w1 < lo.hi ? 1u : 0u);
  const std::array<uint64_t, 3> w{w0, w1, w2};
  const int64_t s = -e;
  auto wordAt = [&](int64_t i) { return i >= 0 && i < 3 ? w[static_cast<size_t>(i)] : uint64_t{0}; };
  // Quotient: bits s..s+63 of the product.
  const int64_t qw = s / 64;
  const int qb = static_cast<int>(s % 64);
  const uint64_t q = qb == 0 ? wordAt(qw) : (wordAt(qw) >> qb) | (wordAt(qw + 1) << (64 - qb));
  if (s == 0) return ScaledQuotient{q, -1};
  // The remainder is bits 0..s-1; its half point is bit s-1.
  const int64_t hw = (s - 1) / 64;
  const int hb = static_cast<int>((s - 1) % 64);
  const uint64_t halfBit = uint64_t{1} << hb;
  const uint64_t top = wordAt(hw);
  bool below = true;
  bool rest = (top & (halfBit - 1)) != 0;
  for (int64_t i = 0; i < hw && !rest; ++i) rest = wordAt(i) != 0;
  if ((top & halfBit) != 0) below = false;
  const int halfCompare = below ? -1 : (rest ? 1 : 0);
  return ScaledQuotient{q, halfCompare};
}

// The same for any e and k, with big integers.
ScaledQuotient ScaleExact(uint64_t sig, int64_t e, int64_t k) {
  BigUInt num(sig);
  BigUInt den(1);
  if (k >= 0) {
    num.MulPow10(k);
  } else {
    den.MulPow10(-k);
  }
  if (e >= 0) {
    num.ShiftLeft(e);
  } else {
    den.ShiftLeft(-e);
  }
  const U128 q = num.DivideShortQuotient(den);
  num.ShiftLeft(1);  // compare twice the remainder with the divisor
  const int c = BigUInt::Compare(num, den);
  return ScaledQuotient{q.lo, c};
}

ScaledQuotient Scale(uint64_t sig, int64_t e, int64_t k) {
  if (e <= 0 && k >= 0 && k <= kMaxPow10InU128 && -e < 192) return ScaleFast(sig, e, k);
  return ScaleExact(sig, e, k);
}

// The 18 significant digits of |x| (x != 0), rounded to nearest, ties to even:
// digits in [10^17, 10^18) and the decimal exponent d with
// |x| ~ digits * 10^(d - 18).
struct Digits18 {
  uint64_t digits;
  int64_t exponent;
};

Digits18 ToDigits18(Extended x) {
  const uint64_t sig = x.Significand();
  const int64_t e = (x.BiasedExponent() == 0 ? 1 : x.BiasedExponent()) - Extended::kExponentBias - 63;
  const int64_t log2Floor = e + 63 - std::countl_zero(sig);
  int64_t d = FloorLog10Of2Times(log2Floor) + 1;  // |x| in [10^(d-1), 10^d), or one off
  for (;;) {
    const ScaledQuotient s = Scale(sig, e, kFormatDigits - d);
    if (s.q >= kPow10_18) {
      ++d;
      continue;
    }
    if (s.q < kPow10_17) {
      --d;
      continue;
    }
    uint64_t digits = s.q;
    if (s.halfCompare > 0 || (s.halfCompare == 0 && (digits & 1u) != 0)) ++digits;
    if (digits == kPow10_18) {
      digits = kPow10_17;
      ++d;
    }
    return Digits18{digits, d};
  }
}

}  // namespace

std::string FormatGeneral(Extended value, int precision, char decimalSeparator) {
  if (value.IsZero()) return "0";
  precision = std::clamp(precision, 1, kFormatDigits);

  const Digits18 d18 = ToDigits18(value);
  // Round the 18 digits to `precision`, a half away from zero.
  uint64_t divisor = 1;
  for (int k = precision; k < kFormatDigits; ++k) divisor *= 10;
  uint64_t kept = d18.digits / divisor;
  const uint64_t dropped = d18.digits % divisor;
  int64_t exponent = d18.exponent;
  if (divisor > 1 && dropped >= divisor / 2) {
    ++kept;
    uint64_t limit = 1;
    for (int k = 0; k < precision; ++k) limit *= 10;
    if (kept == limit) {
      kept /= 10;
      ++exponent;
    }
  }
  while (kept % 10 == 0) kept /= 10;
  char buf[24];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, kept);
  const std::string_view ds(buf, static_cast<size_t>(end - buf));
  const int64_t count = static_cast<int64_t>(ds.size());

  std::string out;
  out.reserve(32);
  if (value.IsNegative()) out += '-';
  if (exponent >= -3 && exponent <= precision) {
    if (exponent >= 1) {
      if (count <= exponent) {
        out += ds;
        out.append(static_cast<size_t>(exponent - count), '0');
      } else {
        out += ds.substr(0, static_cast<size_t>(exponent));
        out += decimalSeparator;
        out += ds.substr(static_cast<size_t>(exponent));
      }
    } else {
      out += '0';
      out += decimalSeparator;
      out.append(static_cast<size_t>(-exponent), '0');
      out += ds;
    }
  } else {
    out += ds[0];
    if (count > 1) {
      out += decimalSeparator;
      out += ds.substr(1);
    }
    out += 'E';
    char ebuf[24];
    const auto [eend, eec] = std::to_chars(ebuf, ebuf + sizeof ebuf, exponent - 1);
    out.append(ebuf, eend);
  }
  return out;
}

std::string IntToText(int64_t value) {
  char buf[24];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, end);
}

}  // namespace tarsevo
