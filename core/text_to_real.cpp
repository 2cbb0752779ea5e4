// Text to real: the decimal value of a number text, correctly rounded to
// Extended (the contract is in number_text.h).
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>

#include "core/calc_error.h"
#include "core/detail/big_uint.h"
#include "core/detail/u128.h"
#include "core/number_text.h"

namespace tarsevo {
namespace {

using detail::BigUInt;
using detail::U128;

// The exponent's digits are read while its value stays below this.
constexpr int kExponentDigitsStop = 500;

// Significant digits kept exactly; any non-zero digit beyond them is folded
// into one trailing 1 (a sticky digit). Every midpoint between two adjacent
// Extended values has at most about 11,520 significant decimal digits (the
// smallest: an odd 65-bit multiple of 2^-16446), so a kept prefix longer than
// that decides the rounding exactly as the full text would.
constexpr size_t kMaxSignificantDigits = 11600;

// Decimal exponents (value in [10^(d-1), 10^d)) outside these bounds are
// beyond the largest Extended (about 1.19e4932), or below half the smallest
// subnormal (about 3.6e-4951) and so round to zero.
constexpr int64_t kOverflowDecimalExponent = 4934;
constexpr int64_t kUnderflowDecimalExponent = -4951;

constexpr int kQuotientBits = 66;  // bits of the scaled quotient: 64 for the significand, 2 to round by

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value digits * 10^exp10 correctly rounded, digits being a string of
// decimal digits without leading zeros (may be empty: zero).
Extended DecimalToExtended(bool negative, std::string_view digits, int64_t exp10) {
  while (!digits.empty() && digits.back() == '0') {
    digits.remove_suffix(1);
    ++exp10;
  }
  if (digits.empty()) return negative ? -Extended() : Extended();

  std::string truncated;
  if (digits.size() > kMaxSignificantDigits) {
    const bool sticky = digits.find_first_not_of('0', kMaxSignificantDigits) != std::string_view::npos;
    exp10 += static_cast<int64_t>(digits.size() - kMaxSignificantDigits);
    truncated.assign(digits.substr(0, kMaxSignificantDigits));
    if (sticky) {
      truncated += '1';
      --exp10;
    }
    digits = truncated;
  }

  const int64_t decimalExponent = exp10 + static_cast<int64_t>(digits.size());
  if (decimalExponent > kOverflowDecimalExponent) ThrowFault(Fault::kOverflow);
  if (decimalExponent < kUnderflowDecimalExponent) return negative ? -Extended() : Extended();

  BigUInt numerator;
  size_t pos = 0;
  while (pos < digits.size()) {
    const size_t chunk = std::min<size_t>(9, digits.size() - pos);
    uint32_t value = 0;
    uint32_t scale = 1;
    for (size_t i = 0; i < chunk; ++i) {
      value = value * 10 + static_cast<uint32_t>(digits[pos + i] - '0');
      scale *= 10;
    }
    numerator.MulAddSmall(scale, value);
    pos += chunk;
  }
  BigUInt denominator(1);
  if (exp10 >= 0) {
    numerator.MulPow10(exp10);
  } else {
    denominator.MulPow10(-exp10);
  }
  // Scale so that the quotient has kQuotientBits or one more bits.
  const int64_t shift = kQuotientBits - (numerator.BitLength() - denominator.BitLength());
  if (shift > 0) {
    numerator.ShiftLeft(shift);
  } else {
    denominator.ShiftLeft(-shift);
  }
  const U128 q = numerator.DivideShortQuotient(denominator);
  const bool sticky = !numerator.IsZero();
  // value = q * 2^-shift (plus the remainder). Put q's leading bit at bit 127.
  const int qBits = q.hi != 0 ? 128 - std::countl_zero(q.hi) : 64 - std::countl_zero(q.lo);
  const int up = 128 - qBits;
  uint64_t hi = 0, lo = 0;
  if (up >= 64) {
    hi = q.lo << (up - 64);
  } else {
    hi = (q.hi << up) | (up == 0 ? 0 : q.lo >> (64 - up));
    lo = q.lo << up;
  }
  lo |= sticky ? 1u : 0u;
  // (hi + lo/2^64) * 2^(64 - shift - up) = (sig + extra/2^64) * 2^(exp - bias - 63)
  const int64_t exp = 127 - shift - up + Extended::kExponentBias;
  return detail::RoundPack(negative, static_cast<int32_t>(exp), hi, lo);
}

constexpr int kMaxPow10InU64 = 19;

constexpr std::array<uint64_t, kMaxPow10InU64 + 1> MakePow10U64() {
  std::array<uint64_t, kMaxPow10InU64 + 1> t{};
  uint64_t v = 1;
  for (auto& x : t) {
    x = v;
    v *= 10;
  }
  return t;
}
constexpr std::array<uint64_t, kMaxPow10InU64 + 1> kPow10U64 = MakePow10U64();

// digits * 10^exp10 correctly rounded for digits < 2^64, exactly as
// DecimalToExtended gives it; with 128- and 192-bit integers where the power
// of ten fits 64 bits.
//   (5, 1) -> 50      (1, -3) -> 0.001 rounded     (0, 7) -> 0
Extended SmallDecimalToExtended(bool negative, uint64_t digits, int64_t exp10) {
  if (digits == 0) return negative ? -Extended() : Extended();
  if (exp10 >= 0 && exp10 <= kMaxPow10InU64) {
    // Exact product in 128 bits: (hi + lo/2^64) * 2^64.
    const U128 p = detail::Mul64(digits, kPow10U64[static_cast<size_t>(exp10)]);
    return detail::NormalizeRoundPack(negative, 127 + Extended::kExponentBias, p.hi, p.lo);
  }
  if (exp10 < 0 && exp10 >= -kMaxPow10InU64) {
    // floor(d * 2^128 / 10^m) in three words, d normalised so that the
    // quotient has at least 128 significant bits; the last remainder is sticky.
    const uint64_t divisor = kPow10U64[static_cast<size_t>(-exp10)];
    const int s = std::countl_zero(digits);
    const uint64_t d = digits << s;
    uint64_t r = 0;
    const uint64_t w0 = detail::Div128By64(0, d, divisor, &r);
    const uint64_t w1 = detail::Div128By64(r, 0, divisor, &r);
    const uint64_t w2 = detail::Div128By64(r, 0, divisor, &r);
    // value = (w0:w1:w2) * 2^(-128 - s), plus the remainder.
    if (w0 == 0) {
      // (w1 + (w2 + sticky)/2^64) * 2^(-64 - s); w1 has its leading bit set.
      return detail::RoundPack(negative, static_cast<int32_t>(-64 - s + 63 + Extended::kExponentBias), w1,
                               w2 | (r != 0 ? 1u : 0u));
    }
    const int lead = std::countl_zero(w0);
    const uint64_t sig = lead == 0 ? w0 : (w0 << lead) | (w1 >> (64 - lead));
    const uint64_t mid = lead == 0 ? w1 : (w1 << lead) | (w2 >> (64 - lead));
    const uint64_t lost = lead == 0 ? w2 : w2 << lead;
    // (sig + mid/2^64) * 2^(-lead - s)
    return detail::RoundPack(negative, static_cast<int32_t>(-lead - s + 63 + Extended::kExponentBias), sig,
                             mid | (lost != 0 || r != 0 ? 1u : 0u));
  }
  char buf[24];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, digits);
  return DecimalToExtended(negative, std::string_view(buf, static_cast<size_t>(end - buf)), exp10);
}

}  // namespace

Extended TextToReal(std::string_view text, char decimalSeparator) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Mantissa: digits with at most one separator among them.
  const size_t mantissaStart = i;
  size_t separatorAt = std::string_view::npos;
  bool anyDigit = false;
  for (; i < n; ++i) {
    if (IsDigit(text[i])) {
      anyDigit = true;
    } else if (text[i] == decimalSeparator && separatorAt == std::string_view::npos) {
      separatorAt = i;
    } else {
      break;
    }
  }
  const size_t mantissaEnd = i;
  if (!anyDigit && separatorAt == std::string_view::npos) ThrowInvalidNumber(text);

  int64_t exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponentNegative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      exponentNegative = text[i] == '-';
      ++i;
    }
    while (i < n && IsDigit(text[i]) && exponent < kExponentDigitsStop) {
      exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    if (i < n && IsDigit(text[i])) ThrowInvalidNumber(text);
    if (exponentNegative) exponent = -exponent;
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) ThrowInvalidNumber(text);

  // The significant digits (leading zeros dropped) and the power of ten of
  // the last one. Up to 19 digits fit a 64-bit integer: the common case.
  constexpr size_t kFastDigits = 19;
  uint64_t fastDigits = 0;
  size_t significant = 0;
  int64_t fractionDigits = 0;
  for (size_t k = mantissaStart; k < mantissaEnd; ++k) {
    if (k == separatorAt) continue;
    if (separatorAt != std::string_view::npos && k > separatorAt) ++fractionDigits;
    if (significant == 0 && text[k] == '0') continue;
    if (significant < kFastDigits) fastDigits = fastDigits * 10 + static_cast<uint64_t>(text[k] - '0');
    ++significant;
  }
  try {
    if (significant <= kFastDigits) return SmallDecimalToExtended(negative, fastDigits, exponent - fractionDigits);
    std::string digits;
    digits.reserve(significant);
    for (size_t k = mantissaStart; k < mantissaEnd; ++k) {
      if (k == separatorAt || (digits.empty() && text[k] == '0')) continue;
      digits += text[k];
    }
    return DecimalToExtended(negative, digits, exponent - fractionDigits);
  } catch (const CalcError&) {
    ThrowInvalidNumber(text);  // beyond the extended range
  }
}

}  // namespace tarsevo
