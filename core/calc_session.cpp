#include "core/calc_session.h"

namespace tarsevo {
namespace {

const CalcState& StartState() {
  static const CalcState state = [] {
    CalcState s;
    s.NaConc = TStoredReal(Extended::FromInt(CalcSession::kStartNaConc));
    s.OD = TStoredReal(Extended::FromInt(CalcSession::kStartOd));
    return s;
  }();
  return state;
}

}  // namespace

CalcSession::CalcSession(char decimalSeparator) : state_(StartState()), decimalSeparator_(decimalSeparator) {}

void CalcSession::Restart() { state_ = StartState(); }

void CalcSession::Show(const ShowText& show, ShownField field) const {
  if (show) show(field, ShownText(state_, field, decimalSeparator_));
}

void CalcSession::ShowStartValues(const ShowText& show) const {
  Show(show, ShownField::kNaConc);
  Show(show, ShownField::kOd);
}

void CalcSession::Calculate(std::string_view sequence, std::string_view naText, std::string_view odText,
                            const ShowText& show) {
  Analyze(sequence);
  CalculateProperties(naText, odText);
  ShowResults(show);
}

void CalcSession::Analyze(std::string_view sequence) { AnalyzeSequence(state_, sequence); }

void CalcSession::CalculateProperties(std::string_view naText, std::string_view odText) {
  tarsevo::CalculateProperties(state_, naText, odText, decimalSeparator_);
}

void CalcSession::CalculateProperties(Extended naConc, Extended od, Log10Memo* memo) {
  tarsevo::CalculateProperties(state_, naConc, od, memo);
}

void CalcSession::ShowResults(const ShowText& show) const {
  for (const ShownField field : kResultFields) Show(show, field);
}

void CalcSession::CalculateTm(std::string_view naText, const ShowText& show) {
  CalculateSaltAdjustedTm(state_, naText, decimalSeparator_);
  Show(show, ShownField::kSaltAdjustedTm);
}

void CalcSession::ConvertFromPmolPerUl(std::string_view conc2Text, const ShowText& show) {
  ConvertFromConc2(state_, conc2Text, decimalSeparator_, [&] { Show(show, ShownField::kOd); });
  Show(show, ShownField::kConc3);
}

void CalcSession::ConvertFromUgPerMl(std::string_view conc3Text, const ShowText& show) {
  ConvertFromConc3(state_, conc3Text, decimalSeparator_, [&] { Show(show, ShownField::kOd); });
  Show(show, ShownField::kConc2);
}

}  // namespace tarsevo
