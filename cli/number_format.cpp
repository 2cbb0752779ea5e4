#include "cli/number_format.h"

#include <array>
#include <charconv>
#include <cmath>

namespace tarsevo::cli {
namespace {

// 10^0 .. 10^17, each exact in double.
constexpr std::array<double, kMaxDecimals + 1> kPowersOfTen = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                                               1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};

// Beyond this a scaled value is no longer an exact integer count in uint64.
constexpr double kExactIntegers = 0x1p53;

// Room for any fixed text: 309 integer digits, a sign, a point, 17 decimals.
constexpr std::size_t kFixedCapacity = 340;

// The general route: std::to_chars rounds the exact binary value. A text of
// zeros loses its minus sign.
void AppendFixedSlowly(std::string& out, double value, int decimals) {
  char buffer[kFixedCapacity];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  const char* begin = buffer;
  if (*begin == '-') {
    bool zero = true;
    for (const char* p = begin + 1; p != result.ptr && zero; ++p) zero = *p == '0' || *p == '.';
    if (zero) ++begin;
  }
  out.append(begin, static_cast<std::size_t>(result.ptr - begin));
}

}  // namespace

void AppendFixed(std::string& out, double value, int decimals) {
  // value x 10^d rounded to an integer is the text's digits. The product s
  // is the exact product t rounded to a double, and rounding is monotonic:
  // a half-way point h = k + 1/2 is a double below 2^52, so t < h gives
  // s <= h and t > h gives s >= h. Unless s is exactly half-way, s and t
  // therefore round to the same integer (above 2^52 s is t rounded to an
  // integer already, ties to even as printf).
  const double magnitude = std::fabs(value * kPowersOfTen[static_cast<std::size_t>(decimals)]);
  if (!(magnitude < kExactIntegers)) return AppendFixedSlowly(out, value, decimals);
  const double whole = std::floor(magnitude);
  const double fraction = magnitude - whole;  // exact
  if (fraction == 0.5) return AppendFixedSlowly(out, value, decimals);
  const uint64_t digits = static_cast<uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);

  // The digits, padded with leading zeros to one more than the decimals,
  // with the point before the last `decimals` of them.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, digits);
  const auto count = static_cast<std::size_t>(result.ptr - buffer);
  const auto fractionDigits = static_cast<std::size_t>(decimals);
  if (value < 0 && digits != 0) out += '-';
  if (count <= fractionDigits) {
    out += '0';
    if (fractionDigits != 0) out += '.';
    out.append(fractionDigits - count, '0');
    out.append(buffer, count);
    return;
  }
  out.append(buffer, count - fractionDigits);
  if (fractionDigits == 0) return;
  out += '.';
  out.append(buffer + count - fractionDigits, fractionDigits);
}

void AppendShortest(std::string& out, double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

void AppendInteger(std::string& out, int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

}  // namespace tarsevo::cli
