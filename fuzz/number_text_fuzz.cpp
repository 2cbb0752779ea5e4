// Fuzzes the text-to-real conversion and the general format: no crash, no
// hang, and the round trips the rules promise:
//  - a stored value written with 18 digits reads back to the same stored value
//    (18 digits are more than a 40-bit significand needs);
//  - a shown text read back and shown again is the same text (unless it was
//    rounded up beyond the largest value).
// The first input byte picks the decimal separator and a precision.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/calc_error.h"
#include "core/number_text.h"
#include "core/stored_real.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarsevo;
  if (size == 0) return 0;
  const char separator = (data[0] & 1u) != 0 ? ',' : '.';
  const int precision = 1 + (data[0] >> 1) % 18;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  Extended value;
  try {
    value = TextToReal(text, separator);
  } catch (const CalcError& e) {
    Check(e.fault() == Fault::kInvalidNumber);
    return 0;
  }

  const std::string shown = FormatGeneral(value, precision, separator);
  try {
    Check(FormatGeneral(TextToReal(shown, separator), precision, separator) == shown);
  } catch (const CalcError& e) {
    // Only a value next to the largest one can be shown rounded beyond it.
    Check(e.fault() == Fault::kInvalidNumber && value.BiasedExponent() == Extended::kMaxBiasedExponent);
  }

  try {
    const TStoredReal stored(value);
    const std::string full = FormatGeneral(stored, 18, separator);
    Check(TStoredReal(TextToReal(full, separator)) == stored);
  } catch (const CalcError& e) {
    Check(e.fault() == Fault::kOverflow);
  }
  return 0;
}
