// What the fuzz targets over the batch program's rows share: the fuzzer's
// bytes taken as conditions, a failed check that stops the run, and what a
// figure in a table or in JSON may look like.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tarsevo::fuzzing {

// Stops the run where a check fails, naming the check's line.
inline void Check(bool condition, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  if (condition) return;
  std::fprintf(stderr, "check failed at %s:%d\n", file, line);
  std::abort();
}

// Takes the conditions' bytes one at a time (0 once they run out).
class Bytes {
 public:
  Bytes(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
  // 0, a negative, or 2^-60 .. 2^60 times 1 to 2 (two bytes).
  double Amount() {
    const uint8_t shape = Next(), scale = Next();
    if (shape % 16 == 0) return 0;
    const double value = std::ldexp(1 + shape / 256.0, static_cast<int>(scale % 121) - 60);
    return shape % 16 == 1 ? -value : value;
  }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// A number as TSV and CSV write it: [-]digits[.digits], finite.
//   "53.99" "-0.5" "198700" -> yes   "" "1e5" "inf" "nan" "." "-" -> no
inline bool IsFixedNumber(std::string_view text) {
  std::size_t i = text.starts_with('-') ? 1 : 0;
  const std::size_t digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == digits) return false;
  if (i == text.size()) return true;
  if (text[i++] != '.' || i == text.size()) return false;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  return i == text.size();
}

// A JSON number: [-]digits[.digits][e[+-]digits].
//   "1e+22" "-0.5" "6117" -> yes   "inf" "nan" "1e" -> no
inline bool IsJsonNumber(std::string_view text) {
  const std::size_t e = text.find_first_of("eE");
  if (e == std::string_view::npos) return IsFixedNumber(text);
  std::string_view exponent = text.substr(e + 1);
  if (exponent.starts_with('+') || exponent.starts_with('-')) exponent.remove_prefix(1);
  return IsFixedNumber(text.substr(0, e)) && !exponent.empty() &&
         exponent.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace tarsevo::fuzzing
