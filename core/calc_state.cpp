#include "core/calc_state.h"

#include <limits>

#include "core/constants.h"

namespace tarsevo {

const std::array<TBaseRec, 4>& NucleotideTable() {
  static const std::array<TBaseRec, 4> table{{
      {'A', 0, 'T', constants::kWeightA},
      {'C', 0, 'G', constants::kWeightC},
      {'G', 0, 'C', constants::kWeightG},
      {'T', 0, 'A', constants::kWeightT},
  }};
  return table;
}

void ResetBases(CalcState& state) {
  state.Bases = NucleotideTable();
  state.ComplementSeq.clear();
  state.MolWeight = TStoredReal();
}

void AnalyzeSequence(CalcState& state, std::string_view text) {
  ResetBases(state);
  state.Sequence.assign(text);
  // A text longer than a 32-bit count can hold is not a sequence anyone types;
  // the length saturates rather than wrapping negative.
  state.SeqLength = text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())
                        ? std::numeric_limits<int32_t>::max()
                        : static_cast<int32_t>(text.size());
  if (text.empty()) return;

  state.ComplementSeq.reserve(text.size());
  for (const char c : text) {
    for (TBaseRec& row : state.Bases) {
      if (c == row.Letter) {
        ++row.Count;
        state.ComplementSeq += row.Complement;
        state.MolWeight = TStoredReal(state.MolWeight + row.Weight);
      }
    }
  }
  const Extended phosphate = Extended::FromInt(constants::kPhosphateWeight);
  state.MolWeight = TStoredReal(state.MolWeight - phosphate);
  if (state.Phosph5) state.MolWeight = TStoredReal(state.MolWeight + phosphate);
  if (state.Phosph3) state.MolWeight = TStoredReal(state.MolWeight + phosphate);
}

std::string ReverseString(std::string_view text) { return std::string(text.rbegin(), text.rend()); }

}  // namespace tarsevo
