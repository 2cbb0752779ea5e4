#include "core/result_texts.h"

#include "core/number_text.h"

namespace tarsevo {

Extended GcContent(const CalcState& state) {
  const int64_t gc = int64_t{state.Bases[kRowC].Count} + state.Bases[kRowG].Count;
  const Extended fraction = Extended::FromInt(gc) / Extended::FromInt(static_cast<int64_t>(state.Sequence.size()));
  return fraction * Extended::FromInt(100);
}

ResultTexts MakeResultTexts(const CalcState& state, char decimalSeparator) {
  ResultTexts r;
  r.Complement3to5 = state.ComplementSeq;
  r.Complement5to3 = ReverseString(state.ComplementSeq);
  r.Length = IntToText(static_cast<int64_t>(state.Sequence.size()));
  r.CountA = IntToText(state.Bases[kRowA].Count);
  r.CountC = IntToText(state.Bases[kRowC].Count);
  r.CountG = IntToText(state.Bases[kRowG].Count);
  r.CountT = IntToText(state.Bases[kRowT].Count);
  r.GcContent = FormatGeneral(GcContent(state), kGcPrecision, decimalSeparator);
  r.MolWeight = FormatGeneral(state.MolWeight, kMolWeightPrecision, decimalSeparator);
  r.BasicTm = FormatGeneral(state.BasicTm, kTmPrecision, decimalSeparator);
  r.SaltAdjustedTm = FormatGeneral(state.SaltAdjustedTm, kTmPrecision, decimalSeparator);
  r.Conc2 = FormatGeneral(state.Conc2, kConcentrationPrecision, decimalSeparator);
  r.Conc3 = FormatGeneral(state.Conc3, kConcentrationPrecision, decimalSeparator);
  return r;
}

}  // namespace tarsevo
