// std::to_chars for double where the standard library lacks it (libc++ 14,
// which Emscripten 3.1.6 ships): the same text from snprintf and strtod, which
// convert exactly in every C library the project is built with. Where the
// library has it (__cpp_lib_to_chars), ToChars is std::to_chars itself.
//
// The texts are those of libstdc++'s std::to_chars:
//  - shortest: the fewest significant digits that read back as the same
//    double (the nearest such text when several have that many), written
//    fixed or scientific, whichever is shorter, fixed on a tie; a fixed
//    integer is written with its exact digits.
//      0.1 -> "0.1"   1e+22 -> "1e+22"   1e-04 -> "1e-04"   10000.0 -> "10000"
//      1.2345678901234568e20 -> "123456789012345683968"   -0.0 -> "-0"
//  - fixed with a precision: printf's "%.*f" (the exact binary value rounded,
//    a tie to even).
//      (0.125, 2) -> "0.12"   (2.5, 0) -> "2"   (-0.004, 2) -> "-0.00"
// Only the forms the program uses are provided; the buffer must hold the
// text (no text is cut short here: the callers' buffers are large enough).
#pragma once

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace tarsevo::compat {

namespace fallback {

// The decimal digits of a finite positive value and the exponent of its first
// digit: value ~ 0.d1d2d3... x 10^(exponent + 1), d1 != 0.
struct ShortestDigits {
  char digits[20];
  int count;
  int exponent;
};

// The digits of a "%.*e" text of a positive value ("1.2345e+05").
inline void ReadScientific(const char* text, ShortestDigits& out) {
  out.count = 0;
  const char* p = text;
  for (; *p != 'e'; ++p) {
    if (*p != '.') out.digits[out.count++] = *p;
  }
  out.exponent = std::atoi(p + 1);
}

// True when the digits read back as `value`.
inline bool ReadsBack(const ShortestDigits& d, double value) {
  char text[40];
  std::memcpy(text, d.digits, static_cast<std::size_t>(d.count));
  std::snprintf(text + d.count, sizeof text - static_cast<std::size_t>(d.count), "e%d", d.exponent - d.count + 1);
  return std::strtod(text, nullptr) == value;
}

// The digits one unit in the last place above (up) or below the given ones,
// normalised (a leading digit 0 dropped, a carry making a new one).
inline ShortestDigits Step(ShortestDigits d, bool up) {
  int i = d.count - 1;
  if (up) {
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i < 0) {
      std::memmove(d.digits + 1, d.digits, static_cast<std::size_t>(d.count));
      d.digits[0] = '1';
      ++d.count;
      ++d.exponent;
    } else {
      ++d.digits[i];
    }
  } else {
    while (i >= 0 && d.digits[i] == '0') d.digits[i--] = '9';
    --d.digits[i];  // the first digit is not 0, so i >= 0
    if (d.digits[0] == '0') {
      std::memmove(d.digits, d.digits + 1, static_cast<std::size_t>(d.count - 1));
      --d.count;
      --d.exponent;
    }
  }
  // Trailing zeros are not significant.
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
  return d;
}

// The shortest digits of a finite positive value that read back as it, the
// nearest to it among those of that length. For each length the nearest text
// of that many digits is tried, then, since the values that read back form
// one interval around the value, its one neighbour on the value's side.
inline ShortestDigits Shortest(double value) {
  ShortestDigits d{};
  for (int precision = 1; precision < 17; ++precision) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", precision - 1, value);
    ReadScientific(text, d);
    if (ReadsBack(d, value)) break;
    const bool up = std::strtod(text, nullptr) < value;
    const ShortestDigits next = Step(d, up);
    if (ReadsBack(next, value)) {
      d = next;
      break;
    }
    if (precision == 16) {
      // 17 digits always read back.
      std::snprintf(text, sizeof text, "%.16e", value);
      ReadScientific(text, d);
    }
  }
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
  return d;
}

inline std::to_chars_result Fail(char* last) { return {last, std::errc::value_too_large}; }

// std::to_chars(first, last, value).
inline std::to_chars_result ToCharsShortest(char* first, char* last, double value) {
  char text[400];
  char* p = text;
  if (std::signbit(value)) *p++ = '-';
  const double magnitude = std::fabs(value);
  if (std::isnan(value)) {
    std::strcpy(p, "nan");
    p += 3;
  } else if (std::isinf(value)) {
    std::strcpy(p, "inf");
    p += 3;
  } else if (magnitude == 0) {
    *p++ = '0';
  } else {
    const ShortestDigits d = Shortest(magnitude);
    const int n = d.count;
    const int e = d.exponent;
    const int absExponent = e < 0 ? -e : e;
    const int scientificLength = n + (n > 1 ? 1 : 0) + 2 + (absExponent >= 100 ? 3 : 2);
    const int fixedLength = e >= 0 ? (n > e + 1 ? n + 1 : e + 1) : 1 + 1 + (-e - 1) + n;
    if (fixedLength <= scientificLength) {
      if (n <= e + 1) {
        // An integer: its exact digits.
        p += std::snprintf(p, sizeof text - 1, "%.0f", magnitude);
      } else if (e >= 0) {
        std::memcpy(p, d.digits, static_cast<std::size_t>(e + 1));
        p += e + 1;
        *p++ = '.';
        std::memcpy(p, d.digits + e + 1, static_cast<std::size_t>(n - e - 1));
        p += n - e - 1;
      } else {
        *p++ = '0';
        *p++ = '.';
        for (int i = 0; i < -e - 1; ++i) *p++ = '0';
        std::memcpy(p, d.digits, static_cast<std::size_t>(n));
        p += n;
      }
    } else {
      *p++ = d.digits[0];
      if (n > 1) {
        *p++ = '.';
        std::memcpy(p, d.digits + 1, static_cast<std::size_t>(n - 1));
        p += n - 1;
      }
      p += std::snprintf(p, 8, "e%c%02d", e < 0 ? '-' : '+', absExponent);
    }
  }
  const auto size = static_cast<std::size_t>(p - text);
  if (size > static_cast<std::size_t>(last - first)) return Fail(last);
  std::memcpy(first, text, size);
  return {first + size, std::errc()};
}

// std::to_chars(first, last, value, std::chars_format::fixed, precision).
inline std::to_chars_result ToCharsFixed(char* first, char* last, double value, int precision) {
  const auto room = static_cast<std::size_t>(last - first);
  char text[400];
  const int size = std::snprintf(text, sizeof text, "%.*f", precision, value);
  if (size < 0 || static_cast<std::size_t>(size) > room) return Fail(last);
  std::memcpy(first, text, static_cast<std::size_t>(size));
  return {first + size, std::errc()};
}

}  // namespace fallback

#if defined(__cpp_lib_to_chars)
inline std::to_chars_result ToChars(char* first, char* last, double value) { return std::to_chars(first, last, value); }
inline std::to_chars_result ToCharsFixed(char* first, char* last, double value, int precision) {
  return std::to_chars(first, last, value, std::chars_format::fixed, precision);
}
#else
inline std::to_chars_result ToChars(char* first, char* last, double value) {
  return fallback::ToCharsShortest(first, last, value);
}
inline std::to_chars_result ToCharsFixed(char* first, char* last, double value, int precision) {
  return fallback::ToCharsFixed(first, last, value, precision);
}
#endif

}  // namespace tarsevo::compat
