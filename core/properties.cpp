#include "core/properties.h"

#include "core/constants.h"
#include "core/number_text.h"

namespace tarsevo {
namespace {

using constants::kMilli;

Extended Int(int64_t value) { return Extended::FromInt(value); }

int64_t CountOf(const CalcState& state, std::size_t row) { return state.Bases[row].Count; }

// 64.9 + 41 ((G + C) - 16.4) / (A + C + G + T) from 14 characters on, else
// 2 (A + T) + 4 (G + C) exactly.
Extended BasicTmValue(const CalcState& state) {
  const int64_t a = CountOf(state, kRowA), c = CountOf(state, kRowC);
  const int64_t g = CountOf(state, kRowG), t = CountOf(state, kRowT);
  if (state.SeqLength >= constants::kLongTmMinLength) {
    const Extended gcExcess = Int(g + c) - constants::kLongTmGcOffset;
    const Extended scaled = gcExcess * Int(constants::kLongTmFactor);
    return scaled / Int(a + c + g + t) + constants::kLongTmBase;
  }
  return Int(constants::kShortTmWeak * (a + t) + constants::kShortTmStrong * (g + c));
}

// 16.6 log10(NaConc * 0.001) + 81.5 + 41 (G + C) / SeqLength - 500 / SeqLength,
// left to right; the logarithm's faults come before the divisions'.
Extended SaltAdjustedTmValue(const CalcState& state, Log10Memo* memo = nullptr) {
  const Extended naMolar = state.NaConc * kMilli;
  const Extended logNa = memo != nullptr ? (*memo)(naMolar) : Log10(naMolar);
  Extended tm = constants::kSaltLogFactor * logNa + constants::kSaltBase;
  const Extended length = Int(state.SeqLength);
  // The product is exact in 64 bits for any length a 32-bit count can hold.
  tm = tm + Int(constants::kSaltGcFactor * (CountOf(state, kRowG) + CountOf(state, kRowC))) / length;
  return tm - Int(constants::kSaltLengthTerm) / length;
}

// Steps 2 and 3 of the full calculation: both melting temperatures.
void StoreTemperatures(CalcState& state, Log10Memo* memo = nullptr) {
  state.BasicTm = TStoredReal(BasicTmValue(state));
  state.SaltAdjustedTm = TStoredReal(SaltAdjustedTmValue(state, memo));
}

// Steps 4 to 8: OD, then the extinction coefficient
// 11.7 G + 7.3 C + 15.4 A + 8.8 T and the three concentrations.
void StoreConcentrations(CalcState& state, Extended od) {
  state.OD = TStoredReal(od);
  state.ExtinctionCoef = TStoredReal(
      constants::kExtinctionG * Int(CountOf(state, kRowG)) + constants::kExtinctionC * Int(CountOf(state, kRowC)) +
      constants::kExtinctionA * Int(CountOf(state, kRowA)) + constants::kExtinctionT * Int(CountOf(state, kRowT)));
  state.Conc1 = TStoredReal(state.OD * Int(constants::kMega) / state.ExtinctionCoef);
  state.Conc2 = TStoredReal(state.Conc1 * kMilli);
  state.Conc3 = TStoredReal(state.MolWeight * state.Conc1 * constants::kMicro);
}

}  // namespace

Extended Log10Memo::operator()(Extended x) {
  if (known_ && x.SameBits(argument_)) return value_;
  value_ = Log10(x);
  argument_ = x;
  known_ = true;
  return value_;
}

void CalculateProperties(CalcState& state, std::string_view naText, std::string_view odText, char decimalSeparator) {
  state.NaConc = TStoredReal(TextToReal(naText, decimalSeparator));
  StoreTemperatures(state);
  // The OD text is converted only once both melting temperatures are stored.
  StoreConcentrations(state, TextToReal(odText, decimalSeparator));
}

void CalculateProperties(CalcState& state, Extended naConc, Extended od, Log10Memo* memo) {
  state.NaConc = TStoredReal(naConc);
  StoreTemperatures(state, memo);
  StoreConcentrations(state, od);
}

void CalculateSaltAdjustedTm(CalcState& state, std::string_view naText, char decimalSeparator) {
  state.NaConc = TStoredReal(TextToReal(naText, decimalSeparator));
  state.SaltAdjustedTm = TStoredReal(SaltAdjustedTmValue(state));
}

void ConvertFromConc2(CalcState& state, std::string_view conc2Text, char decimalSeparator,
                      const OdStoredHook& odStored) {
  state.Conc2 = TStoredReal(TextToReal(conc2Text, decimalSeparator));
  state.OD = TStoredReal(state.Conc2 * state.ExtinctionCoef * kMilli);
  if (odStored) odStored();
  state.Conc3 = TStoredReal(state.MolWeight * state.Conc2 * kMilli);
}

void ConvertFromConc3(CalcState& state, std::string_view conc3Text, char decimalSeparator,
                      const OdStoredHook& odStored) {
  state.Conc3 = TStoredReal(TextToReal(conc3Text, decimalSeparator));
  state.OD = TStoredReal(state.Conc3 * state.ExtinctionCoef / state.MolWeight);
  if (odStored) odStored();
  state.Conc2 = TStoredReal(state.Conc3 * Int(constants::kKilo) / state.MolWeight);
}

}  // namespace tarsevo
