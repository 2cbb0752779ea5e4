#include "core/shown_fields.h"

#include "core/number_text.h"

namespace tarsevo {
namespace {

// Significant digits per field, in ShownField order.
constexpr std::array<int, kShownFieldCount> kPrecision = {
    0,  // Complement3to5
    0,  // Complement5to3
    0,  // Length
    0,  // CountA
    0,  // CountC
    0,  // CountG
    0,  // CountT
    3,  // GcContent
    6,  // MolWeight
    2,  // BasicTm
    2,  // SaltAdjustedTm
    2,  // NaConc
    5,  // Od
    5,  // Conc2
    5,  // Conc3
};

std::string Figure(Extended value, ShownField field, char decimalSeparator) {
  return FormatGeneral(value, ShownPrecision(field), decimalSeparator);
}

}  // namespace

int ShownPrecision(ShownField field) { return kPrecision[static_cast<std::size_t>(field)]; }

Extended GcContent(const CalcState& state) {
  const int64_t gc = int64_t{state.Bases[kRowC].Count} + state.Bases[kRowG].Count;
  const Extended fraction = Extended::FromInt(gc) / Extended::FromInt(static_cast<int64_t>(state.Sequence.size()));
  return fraction * Extended::FromInt(100);
}

std::string ShownText(const CalcState& state, ShownField field, char decimalSeparator) {
  switch (field) {
    case ShownField::Complement3to5:
      return state.ComplementSeq;
    case ShownField::Complement5to3:
      return ReverseString(state.ComplementSeq);
    case ShownField::Length:
      return IntToText(static_cast<int64_t>(state.Sequence.size()));
    case ShownField::CountA:
      return IntToText(state.Bases[kRowA].Count);
    case ShownField::CountC:
      return IntToText(state.Bases[kRowC].Count);
    case ShownField::CountG:
      return IntToText(state.Bases[kRowG].Count);
    case ShownField::CountT:
      return IntToText(state.Bases[kRowT].Count);
    case ShownField::GcContent:
      return Figure(GcContent(state), field, decimalSeparator);
    case ShownField::MolWeight:
      return Figure(state.MolWeight, field, decimalSeparator);
    case ShownField::BasicTm:
      return Figure(state.BasicTm, field, decimalSeparator);
    case ShownField::SaltAdjustedTm:
      return Figure(state.SaltAdjustedTm, field, decimalSeparator);
    case ShownField::NaConc:
      return Figure(state.NaConc, field, decimalSeparator);
    case ShownField::Od:
      return Figure(state.OD, field, decimalSeparator);
    case ShownField::Conc2:
      return Figure(state.Conc2, field, decimalSeparator);
    case ShownField::Conc3:
      return Figure(state.Conc3, field, decimalSeparator);
  }
  return {};
}

}  // namespace tarsevo
