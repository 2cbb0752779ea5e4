// std::to_chars for double where the standard library lacks it (libc++ 14,
// which Emscripten 3.1.6 ships), writing the same texts as libstdc++'s. Where
// the library has it (__cpp_lib_to_chars), ToChars is std::to_chars itself.
//
//  - shortest (ToChars): the fewest significant digits that read back as the
//    same double, the nearest such text when several have that many (a tie to
//    the even digit), made exactly with integers; written fixed or
//    scientific, whichever is shorter, fixed on a tie; a fixed integer is
//    written with its exact digits.
//      0.1 -> "0.1"   1e+22 -> "1e+22"   1e-04 -> "1e-04"   10000.0 -> "10000"
//      1.2345678901234568e20 -> "123456789012345683968"   -0.0 -> "-0"
//  - fixed with a precision (ToCharsFixed): printf's "%.*f", which rounds the
//    exact binary value (a tie to even) in every C library the project is
//    built with.
//      (0.125, 2) -> "0.12"   (2.5, 0) -> "2"   (-0.004, 2) -> "-0.00"
// Only the forms the program uses are provided; the callers' buffers are
// large enough for any text.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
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

// An unsigned integer of up to 40 x 32 bits, the few operations the digit
// generation below needs.
class BigNumber {
 public:
  explicit BigNumber(uint64_t value = 0) {
    limbs_[0] = static_cast<uint32_t>(value);
    limbs_[1] = static_cast<uint32_t>(value >> 32);
    size_ = limbs_[1] != 0 ? 2 : (limbs_[0] != 0 ? 1 : 0);
  }

  void ShiftLeft(int bits) {
    if (size_ == 0 || bits == 0) return;
    const int words = bits / 32;
    const int rest = bits % 32;
    if (rest != 0) {
      uint32_t carry = 0;
      for (int i = 0; i < size_; ++i) {
        const uint32_t limb = limbs_[i];
        limbs_[i] = (limb << rest) | carry;
        carry = limb >> (32 - rest);
      }
      if (carry != 0) limbs_[size_++] = carry;
    }
    if (words != 0) {
      for (int i = size_ - 1; i >= 0; --i) limbs_[i + words] = limbs_[i];
      for (int i = 0; i < words; ++i) limbs_[i] = 0;
      size_ += words;
    }
  }

  void Multiply(uint32_t factor) {
    uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      const uint64_t product = static_cast<uint64_t>(limbs_[i]) * factor + carry;
      limbs_[i] = static_cast<uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_[size_++] = static_cast<uint32_t>(carry);
  }

  void MultiplyByPowerOfTen(int exponent) {
    for (; exponent >= 9; exponent -= 9) Multiply(1000000000u);
    static constexpr uint32_t kSmall[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    if (exponent > 0) Multiply(kSmall[exponent]);
  }

  void Add(const BigNumber& other) {
    const int size = size_ > other.size_ ? size_ : other.size_;
    uint64_t carry = 0;
    for (int i = 0; i < size; ++i) {
      const uint64_t sum =
          static_cast<uint64_t>(i < size_ ? limbs_[i] : 0) + (i < other.size_ ? other.limbs_[i] : 0) + carry;
      limbs_[i] = static_cast<uint32_t>(sum);
      carry = sum >> 32;
    }
    size_ = size;
    if (carry != 0) limbs_[size_++] = static_cast<uint32_t>(carry);
  }

  // this -= other, other <= this.
  void Subtract(const BigNumber& other) {
    int64_t borrow = 0;
    for (int i = 0; i < size_; ++i) {
      int64_t difference = static_cast<int64_t>(limbs_[i]) - (i < other.size_ ? other.limbs_[i] : 0) - borrow;
      borrow = difference < 0 ? 1 : 0;
      if (difference < 0) difference += int64_t{1} << 32;
      limbs_[i] = static_cast<uint32_t>(difference);
    }
    while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
  }

  // -1, 0 or 1 as a < b, a == b, a > b.
  friend int Compare(const BigNumber& a, const BigNumber& b) {
    if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
    for (int i = a.size_ - 1; i >= 0; --i) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

  friend BigNumber Sum(BigNumber a, const BigNumber& b) {
    a.Add(b);
    return a;
  }

 private:
  uint32_t limbs_[40] = {};
  int size_;
};

// The shortest digits of a finite positive value that read back as it, the
// nearest to it among those of that length and, of two as near, the one
// ending in an even digit: the free-format digit generation of Steele & White
// as Burger & Dybvig give it (PLDI 1996), on exact integers. The value is
// r / s x 10^k, the texts that read back as it lie within (r - m-, r + m+) / s
// x 10^k, the bounds included when the significand is even (a text half-way
// between two doubles reads as the even one).
inline ShortestDigits Shortest(double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>(bits >> 52);
  const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  const uint64_t significand = biased == 0 ? fraction : fraction | (uint64_t{1} << 52);
  const int exponent = (biased == 0 ? 1 : biased) - 1075;
  const bool even = significand % 2 == 0;
  // Below a power of two the next double down is nearer than the next up.
  const bool unequalGaps = fraction == 0 && biased > 1;

  BigNumber r(significand);
  BigNumber s(1);
  BigNumber mPlus(1);
  BigNumber mMinus(1);
  if (exponent >= 0) {
    r.ShiftLeft(exponent + (unequalGaps ? 2 : 1));
    s.ShiftLeft(unequalGaps ? 2 : 1);
    mPlus.ShiftLeft(exponent + (unequalGaps ? 1 : 0));
    mMinus.ShiftLeft(exponent);
  } else {
    r.ShiftLeft(unequalGaps ? 2 : 1);
    s.ShiftLeft(-exponent + (unequalGaps ? 2 : 1));
    mPlus.ShiftLeft(unequalGaps ? 1 : 0);
  }
  // k: the estimate ceil(log10(value)), corrected below.
  int k = static_cast<int>(std::ceil(std::log10(value) - 1e-10));
  if (k >= 0) {
    s.MultiplyByPowerOfTen(k);
  } else {
    r.MultiplyByPowerOfTen(-k);
    mPlus.MultiplyByPowerOfTen(-k);
    mMinus.MultiplyByPowerOfTen(-k);
  }
  const auto high = [&](const BigNumber& rest) {
    const int c = Compare(Sum(rest, mPlus), s);
    return even ? c >= 0 : c > 0;
  };
  // So that (r + m+) / s < 1 <= 10 (r + m+) / s.
  while (high(r)) {
    s.Multiply(10);
    ++k;
  }
  for (;;) {
    BigNumber r10 = r;
    r10.Multiply(10);
    BigNumber m10 = mPlus;
    m10.Multiply(10);
    if (Compare(Sum(r10, m10), s) >= (even ? 0 : 1)) break;
    r = r10;
    mPlus = m10;
    mMinus.Multiply(10);
    --k;
  }

  ShortestDigits out{};
  out.exponent = k - 1;
  for (;;) {
    r.Multiply(10);
    mPlus.Multiply(10);
    mMinus.Multiply(10);
    int digit = 0;
    while (Compare(r, s) >= 0) {
      r.Subtract(s);
      ++digit;
    }
    const int toLow = Compare(r, mMinus);
    const bool low = even ? toLow <= 0 : toLow < 0;
    const bool up = high(r);
    if (!low && !up) {
      out.digits[out.count++] = static_cast<char>('0' + digit);
      continue;
    }
    if (low && up) {
      BigNumber twice = r;
      twice.Multiply(2);
      const int c = Compare(twice, s);
      if (c > 0 || (c == 0 && digit % 2 == 1)) ++digit;
    } else if (up) {
      ++digit;
    }
    out.digits[out.count++] = static_cast<char>('0' + digit);
    break;
  }
  return out;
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
        if (magnitude < 0x1p64) {
          p = std::to_chars(p, text + sizeof text, static_cast<uint64_t>(magnitude)).ptr;
        } else {
          p += std::snprintf(p, sizeof text - 1, "%.0f", magnitude);
        }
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
      *p++ = 'e';
      *p++ = e < 0 ? '-' : '+';
      if (absExponent < 10) *p++ = '0';
      p = std::to_chars(p, text + sizeof text, absExponent).ptr;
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
