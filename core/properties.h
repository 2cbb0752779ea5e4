// The melting temperatures and the concentration conversions: each operation
// converts the texts it is given, computes in Extended and stores every result
// in CalcState as a TStoredReal, in a fixed order. A failure (CalcError) stops
// the operation at the failing step; whatever earlier steps stored stays.
#pragma once

#include <functional>
#include <string_view>

#include "core/calc_state.h"

namespace tarsevo {

// The full calculation after AnalyzeSequence, in this order: NaConc from
// naText; BasicTm; SaltAdjustedTm; OD from odText; ExtinctionCoef; Conc1;
// Conc2; Conc3.
void CalculateProperties(CalcState& state, std::string_view naText, std::string_view odText, char decimalSeparator);

// Remembers the last logarithm taken through it, for a caller that calculates
// many oligos at one Na+ (the batch program): the salt-adjusted Tm takes
// log10(NaConc * 0.001), which costs more than the rest of the calculation.
// What it returns is bit for bit what Log10 returns, faults included (a fault
// is not remembered).
class Log10Memo {
 public:
  Extended operator()(Extended x);

 private:
  bool known_ = false;
  Extended argument_;
  Extended value_;
};

// The same with the two numbers already converted from their texts: each is
// stored at the step where the text would have been converted, so a value too
// large to store fails at that same step. With a memo, the salt-adjusted Tm
// takes its logarithm through it.
void CalculateProperties(CalcState& state, Extended naConc, Extended od, Log10Memo* memo = nullptr);

// NaConc from naText, then SaltAdjustedTm from the counts and SeqLength of the
// last analysis. BasicTm and everything else stay.
void CalculateSaltAdjustedTm(CalcState& state, std::string_view naText, char decimalSeparator);

// Called once OD is stored, before the last step of a conversion runs, so the
// window can show OD even when that last step fails.
using OdStoredHook = std::function<void()>;

// Conc2 from the pmol/ul text; OD = Conc2 * ExtinctionCoef * 0.001; then
// Conc3 = MolWeight * Conc2 * 0.001. Conc1 and ExtinctionCoef stay.
void ConvertFromConc2(CalcState& state, std::string_view conc2Text, char decimalSeparator,
                      const OdStoredHook& odStored = {});

// Conc3 from the ug/ml text; OD = Conc3 * ExtinctionCoef / MolWeight; then
// Conc2 = Conc3 * 1000 / MolWeight. Conc1 and ExtinctionCoef stay.
void ConvertFromConc3(CalcState& state, std::string_view conc3Text, char decimalSeparator,
                      const OdStoredHook& odStored = {});

}  // namespace tarsevo
