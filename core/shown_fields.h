// The texts the window shows for the calculation, and the one table of how
// many significant digits each figure is shown with. The window and the batch
// program write every figure through ShownText, so a figure has the same
// digits wherever it appears.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/calc_state.h"

namespace tarsevo {

// Everything the calculation shows: the result fields of a full calculation,
// and the Na+ and OD fields, which the program also writes.
enum class ShownField : uint8_t {
  kComplement3to5,  // ComplementSeq
  kComplement5to3,  // ComplementSeq reversed
  kLength,          // characters of Sequence
  kCountA,
  kCountC,
  kCountG,
  kCountT,
  kGcContent,  // (C + G) / length * 100, computed for display only
  kMolWeight,
  kBasicTm,
  kSaltAdjustedTm,
  kNaConc,
  kOd,
  kConc2,  // pmol/ul
  kConc3,  // ug/ml
};
inline constexpr std::size_t kShownFieldCount = 15;

// The fields a completed full calculation shows, in the order it shows them.
inline constexpr std::array<ShownField, 13> kResultFields = {
    ShownField::kComplement3to5, ShownField::kComplement5to3, ShownField::kLength,         ShownField::kCountA,
    ShownField::kCountC,         ShownField::kCountG,         ShownField::kCountT,         ShownField::kGcContent,
    ShownField::kMolWeight,      ShownField::kBasicTm,        ShownField::kSaltAdjustedTm, ShownField::kConc2,
    ShownField::kConc3};

// Significant digits of the general format a figure is shown with; 0 for the
// texts that are not reals (the strands, the length and the counts).
//   GcContent 3, MolWeight 6, BasicTm 2, SaltAdjustedTm 2, NaConc 2, Od 5, Conc2 5, Conc3 5
int ShownPrecision(ShownField field);

// GC content in percent, in Extended: (C + G) / length, times 100.
// An empty sequence divides zero by zero (InvalidOperation).
Extended GcContent(const CalcState& state);

// The text a field shows for the state. After "ACGTACGTACGTACGTACGT" with the
// 3' end phosphorylated and the start-up Na+ and OD:
//   Complement3to5 "TGCATGCATGCATGCATGCA"   Length "20"   CountA "5"
//   GcContent "50"   MolWeight "6179"   BasicTm "52"   SaltAdjustedTm "55"
//   NaConc "50"   Od "1"   Conc2 "4.6296"   Conc3 "28.606"
// GcContent of an empty sequence throws CalcError (InvalidOperation); no
// other field can fail.
std::string ShownText(const CalcState& state, ShownField field, char decimalSeparator);

}  // namespace tarsevo
