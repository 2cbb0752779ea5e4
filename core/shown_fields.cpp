#include "core/shown_fields.h"

#include "core/number_text.h"

namespace tarsevo {
namespace {

// Per field, in ShownField order: the significant digits it is shown with and
// the stored real it shows (none for the texts and the computed GC content).
struct FieldRow {
  int precision;
  TStoredReal CalcState::*real;
};
constexpr std::array<FieldRow, kShownFieldCount> kFieldRows = {{
    {0, nullptr},                     // Complement3to5
    {0, nullptr},                     // Complement5to3
    {0, nullptr},                     // Length
    {0, nullptr},                     // CountA
    {0, nullptr},                     // CountC
    {0, nullptr},                     // CountG
    {0, nullptr},                     // CountT
    {3, nullptr},                     // GcContent
    {6, &CalcState::MolWeight},       // MolWeight
    {2, &CalcState::BasicTm},         // BasicTm
    {2, &CalcState::SaltAdjustedTm},  // SaltAdjustedTm
    {2, &CalcState::NaConc},          // NaConc
    {5, &CalcState::OD},              // Od
    {5, &CalcState::Conc2},           // Conc2
    {5, &CalcState::Conc3},           // Conc3
}};

const FieldRow& RowOf(ShownField field) { return kFieldRows[static_cast<std::size_t>(field)]; }

}  // namespace

int ShownPrecision(ShownField field) { return RowOf(field).precision; }

Extended GcContent(const CalcState& state) {
  const int64_t gc = int64_t{state.Bases[kRowC].Count} + state.Bases[kRowG].Count;
  const Extended fraction = Extended::FromInt(gc) / Extended::FromInt(static_cast<int64_t>(state.Sequence.size()));
  return fraction * Extended::FromInt(100);
}

std::string ShownText(const CalcState& state, ShownField field, char decimalSeparator) {
  switch (field) {
    case ShownField::kComplement3to5:
      return state.ComplementSeq;
    case ShownField::kComplement5to3:
      return ReverseString(state.ComplementSeq);
    case ShownField::kLength:
      return IntToText(static_cast<int64_t>(state.Sequence.size()));
    case ShownField::kCountA:
    case ShownField::kCountC:
    case ShownField::kCountG:
    case ShownField::kCountT:
      // The count rows follow the table's order A, C, G, T.
      return IntToText(
          state.Bases[static_cast<std::size_t>(field) - static_cast<std::size_t>(ShownField::kCountA)].Count);
    case ShownField::kGcContent:
      return FormatGeneral(GcContent(state), ShownPrecision(field), decimalSeparator);
    default:
      return FormatGeneral(state.*RowOf(field).real, ShownPrecision(field), decimalSeparator);
  }
}

}  // namespace tarsevo
