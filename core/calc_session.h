// One calculation session: the CalcState of one window (or of one batch row),
// starting from the values the window starts with, and the window's
// operations on it. Each operation stores and shows in the window's order:
// it hands every text it shows to `show` at the point where the window shows
// it, so a failing step (CalcError) leaves exactly what was stored and shown
// before it, and nothing after.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/calc_state.h"
#include "core/extended.h"
#include "core/properties.h"
#include "core/shown_fields.h"

namespace tarsevo {

// Receives one shown text: the field and what it now shows.
using ShowText = std::function<void(ShownField field, const std::string& text)>;

class CalcSession {
 public:
  // The values the window's creation stores into NaConc and OD.
  static constexpr int64_t kStartNaConc = 50;  // mM
  static constexpr int64_t kStartOd = 1;       // OD/ml

  // A session as the window starts: NaConc 50, OD 1, the 3' end
  // phosphorylated and the 5' end not, every other field 0 or empty.
  explicit CalcSession(char decimalSeparator = '.');

  const CalcState& State() const { return state_; }

  // The separator of every number read and shown (the window re-reads it
  // when the system's settings change).
  char DecimalSeparator() const { return decimalSeparator_; }
  void SetDecimalSeparator(char separator) { decimalSeparator_ = separator; }

  // Back to the start-up state; the separator stays.
  void Restart();

  // Shows the start-up Na+ and OD: NaConc "50", then Od "1".
  void ShowStartValues(const ShowText& show) const;

  void SetPhosph5(bool phosphorylated) { state_.Phosph5 = phosphorylated; }
  void SetPhosph3(bool phosphorylated) { state_.Phosph3 = phosphorylated; }

  // The full calculation ("Calculate", a phosphate box, "Open"): Analyze,
  // CalculateProperties from the Na+ and OD texts, then ShowResults.
  //   "ACGT", "50", "1"  -> shows the 13 result texts ("TGCA", "ACGT", "4", ...)
  //   "",     "50", "1"  -> stores NaConc and BasicTm, then throws "Invalid
  //                         floating point operation"; shows nothing
  //   "ACGT", "50", "x"  -> stores NaConc and both Tm, then throws "'x' is not
  //                         a valid floating point value"; shows nothing
  void Calculate(std::string_view sequence, std::string_view naText, std::string_view odText, const ShowText& show);

  // The steps of the full calculation, for a caller that looks at the
  // analysis before going on (the batch program keys its figures on it).
  void Analyze(std::string_view sequence);
  void CalculateProperties(std::string_view naText, std::string_view odText);
  // The same with Na+ and OD already converted from their texts, optionally
  // taking the logarithm of the salt-adjusted Tm through a memo.
  void CalculateProperties(Extended naConc, Extended od, Log10Memo* memo = nullptr);
  // Shows every result of a completed full calculation, in kResultFields order.
  void ShowResults(const ShowText& show) const;

  // "Calculate Tm": NaConc from the text, SaltAdjustedTm; shows SaltAdjustedTm.
  //   "1000" after "ACGT" -> shows SaltAdjustedTm "-23"
  //   "0"    after "ACGT" -> stores NaConc, throws "Floating point division by
  //                          zero"; shows nothing
  void CalculateTm(std::string_view naText, const ShowText& show);

  // The pmol/ul row's "Calculate": Conc2 from the text, OD, shown at once,
  // then Conc3, shown.
  //   "5"      after "ACGT" -> shows Od "0.216", then Conc3 "6.179"
  //   "1.7E38" after "ACGT" -> stores Conc2, throws "Floating point overflow"
  //                            (OD too large); shows nothing
  void ConvertFromPmolPerUl(std::string_view conc2Text, const ShowText& show);

  // The ug/ml row's "Calculate": Conc3 from the text, OD, shown at once, then
  // Conc2, shown.
  //   "5"      after "ACGT" -> shows Od "0.17479", then Conc2 "4.046"
  //   "1.5E38" after "AC"   -> stores Conc3 and OD, shows Od "5.6525E36", then
  //                            throws "Floating point overflow" (Conc2)
  void ConvertFromUgPerMl(std::string_view conc3Text, const ShowText& show);

 private:
  void Show(const ShowText& show, ShownField field) const;

  CalcState state_;
  char decimalSeparator_;
};

}  // namespace tarsevo
