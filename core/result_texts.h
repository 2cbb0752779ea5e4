// The texts that show a complete set of results, as the window displays them
// and the batch program prints them: one place decides every displayed digit.
#pragma once

#include <string>

#include "core/calc_state.h"

namespace tarsevo {

// Display precisions (significant digits of the general format).
inline constexpr int kGcPrecision = 3;
inline constexpr int kMolWeightPrecision = 6;
inline constexpr int kTmPrecision = 2;
inline constexpr int kNaConcPrecision = 2;
inline constexpr int kConcentrationPrecision = 5;

struct ResultTexts {
  std::string Complement3to5;  // ComplementSeq
  std::string Complement5to3;  // ComplementSeq reversed
  std::string Length;
  std::string CountA, CountC, CountG, CountT;
  std::string GcContent;       // (C + G) / length * 100, computed for display only
  std::string MolWeight;
  std::string BasicTm;
  std::string SaltAdjustedTm;
  std::string Conc2;           // pmol/ul
  std::string Conc3;           // ug/ml
};

// GC content in percent, in Extended: (C + G) / length, times 100.
// An empty sequence divides zero by zero (InvalidOperation).
Extended GcContent(const CalcState& state);

// Every result text of a completed full calculation.
ResultTexts MakeResultTexts(const CalcState& state, char decimalSeparator);

}  // namespace tarsevo
