#include "batch/number_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "compat/float_to_chars.h"

namespace tarsevo::batch {
namespace {

// 10^0 .. 10^17, each exact in double.
constexpr std::array<double, kMaxDecimals + 1> kPowersOfTen = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                                               1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};

// Below this a scaled value's half-way points are doubles and its integer
// part fits in uint64.
constexpr double kExactIntegers = 0x1p53;

// "00" "01" ... "99".
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The general route: std::to_chars rounds the exact binary value. A text of
// zeros loses its minus sign.
char* WriteFixedSlowly(char* first, double value, int decimals) {
  char* const end = compat::ToCharsFixed(first, first + kFixedTextRoom, value, decimals).ptr;
  if (*first == '-') {
    bool zero = true;
    for (const char* p = first + 1; p != end && zero; ++p) zero = *p == '0' || *p == '.';
    if (zero) {
      std::memmove(first, first + 1, static_cast<std::size_t>(end - first - 1));
      return end - 1;
    }
  }
  return end;
}

}  // namespace

char* WriteFixed(char* first, double value, int decimals) {
  // value x 10^d rounded to an integer is the text's digits. The product s
  // is the exact product t rounded to a double, and rounding is monotonic:
  // a half-way point h = k + 1/2 is a double below 2^52, so t < h gives
  // s <= h and t > h gives s >= h. Unless s is exactly half-way, s and t
  // therefore round to the same integer (above 2^52 s is t rounded to an
  // integer already, ties to even as printf).
  const double magnitude = std::fabs(value * kPowersOfTen[static_cast<std::size_t>(decimals)]);
  if (!(magnitude < kExactIntegers)) return WriteFixedSlowly(first, value, decimals);
  // Below 2^53 the conversion truncates exactly (no call to floor).
  const auto truncated = static_cast<uint64_t>(magnitude);
  const double fraction = magnitude - static_cast<double>(truncated);  // exact
  if (fraction == 0.5) return WriteFixedSlowly(first, value, decimals);
  uint64_t digits = truncated + (fraction > 0.5 ? 1 : 0);

  // Written from the right, two digits at a time, into a scratch text: the
  // decimals, the point, the whole part (at least one digit), the sign; then
  // copied in one fixed-size move (the caller's room is far larger).
  const bool negative = value < 0 && digits != 0;
  char text[64];
  char* const end = text + 32;  // the text has at most 18 digits, a point and a sign
  char* p = end;
  int left = decimals;
  for (; left >= 2; left -= 2) {
    p -= 2;
    std::memcpy(p, &kDigitPairs[static_cast<std::size_t>(2 * (digits % 100))], 2);
    digits /= 100;
  }
  if (left == 1) {
    *--p = static_cast<char>('0' + digits % 10);
    digits /= 10;
  }
  if (decimals != 0) *--p = '.';
  for (; digits >= 100; digits /= 100) {
    p -= 2;
    std::memcpy(p, &kDigitPairs[static_cast<std::size_t>(2 * (digits % 100))], 2);
  }
  if (digits >= 10) {
    p -= 2;
    std::memcpy(p, &kDigitPairs[static_cast<std::size_t>(2 * digits)], 2);
  } else {
    *--p = static_cast<char>('0' + digits);
  }
  if (negative) *--p = '-';
  std::memcpy(first, p, 32);
  return first + (end - p);
}

void AppendFixed(std::string& out, double value, int decimals) {
  char buffer[kFixedTextRoom];
  out.append(buffer, static_cast<std::size_t>(WriteFixed(buffer, value, decimals) - buffer));
}

char* WriteShortest(char* first, double value) { return compat::ToChars(first, first + kShortestTextRoom, value).ptr; }

void AppendShortest(std::string& out, double value) {
  char buffer[kShortestTextRoom];
  out.append(buffer, static_cast<std::size_t>(WriteShortest(buffer, value) - buffer));
}

char* WriteInteger(char* first, int64_t value) { return std::to_chars(first, first + kShortestTextRoom, value).ptr; }

void AppendInteger(std::string& out, int64_t value) {
  char buffer[kShortestTextRoom];
  out.append(buffer, static_cast<std::size_t>(WriteInteger(buffer, value) - buffer));
}

}  // namespace tarsevo::batch
