// Figures in double precision as the batch program writes them: fixed
// decimals for the tables, the shortest round-trip text for JSON. The Write
// forms fill a caller's buffer and return the end of the text; the Append
// forms add to a string. No allocation beyond the string's growth; the value
// must be finite.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tarsevo::batch {

// The most decimals a fixed text may have.
inline constexpr int kMaxDecimals = 17;

// Room a Write form needs at `first`: any fixed text (309 integer digits, a
// sign, a point, 17 decimals) with some to spare, which the writers use.
inline constexpr std::size_t kFixedTextRoom = 360;
inline constexpr std::size_t kShortestTextRoom = 40;

// The value rounded to `decimals` (0 to kMaxDecimals) decimals, exactly as
// printf's "%.*f" rounds it (the binary value's exact decimal expansion, a tie
// to even), except that a value that rounds to zero is written without a
// minus sign.
//   (53.98765, 2) -> "53.99"   (0.125, 2) -> "0.12"   (-0.004, 2) -> "0.00"
//   (-161.2, 2) -> "-161.20"   (198700, 0) -> "198700"   (0.05, 3) -> "0.050"
char* WriteFixed(char* first, double value, int decimals);
void AppendFixed(std::string& out, double value, int decimals);

// The shortest text that reads back as the same double (std::to_chars), a
// valid JSON number.
//   53.98765432 -> "53.98765432"   -0.5 -> "-0.5"   1e22 -> "1e+22"   6117 -> "6117"
char* WriteShortest(char* first, double value);
void AppendShortest(std::string& out, double value);

// Decimal digits with a leading minus where negative: -12 -> "-12".
char* WriteInteger(char* first, int64_t value);
void AppendInteger(std::string& out, int64_t value);

}  // namespace tarsevo::batch
