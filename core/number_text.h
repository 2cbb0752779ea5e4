// Conversions between texts and numbers: what the user types becomes an
// Extended, and every figure the window shows is written by FormatGeneral.
// Texts are 8-bit strings; the decimal separator is a parameter (the window
// passes the locale's, the batch program a full stop).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/extended.h"

namespace tarsevo {

// The decimal value of a number text, correctly rounded to Extended (nearest,
// ties to even) however many digits it has. Accepted, with sep = '.':
//   "  12.5  " -> 12.5       "-.5" -> -0.5        "." -> 0
//   "7."       -> 7          "1e3" -> 1000        "1E-2" -> 0.01
//   "2e"       -> 2          "2e+" -> 2           "1e0499" -> 1e499
//   "1e-6000000"   (exponent digits stop at 500, see below) -> invalid
//   "1e-4990"  -> 0 (below the smallest subnormal: underflows, no fault)
// Rejected, throwing CalcError(InvalidNumber) with the whole text quoted:
//   ""  "   "  "+"  "-"  "e5"  "1,5"  "1 5"  "- 1"  "\t1"  "1x"  "1..2"
//   "1e4999" (beyond the extended range)
// The exponent: its digits are read while its value stays below 500; once it
// reaches 500 no further digit may follow ("1e5000", "1e0000000005000" and
// "1e500000" are invalid, "1e500" and "1e00000000000000000007" are valid).
Extended TextToReal(std::string_view text, char decimalSeparator);

// The general number format with precision P (1 to 18 significant digits):
// the value's decimal expansion to 18 significant digits (rounded to nearest,
// ties to even), then rounded to P digits, a half away from zero; trailing
// zeros dropped; fixed notation when the decimal exponent E of 0.d1d2... x
// 10^E lies in [-3, P], else d1[.d2...]E<E-1>.
//   P=3: 200/3 -> "66.7"     100 -> "100"      1200 -> "1.2E3"   0 -> "0"
//   P=2: 99.4  -> "99"       99.5 -> "1E2"     105 -> "1.1E2"    -3.25 -> "-3.3"
//   P=5: 0.0001 -> "0.0001"  0.00009 -> "9E-5" 123456 -> "1.2346E5"
std::string FormatGeneral(Extended value, int precision, char decimalSeparator);

// Plain decimal digits with a leading minus where negative: 0 -> "0", -12 -> "-12".
std::string IntToText(int64_t value);

}  // namespace tarsevo
