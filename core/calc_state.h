// CalcState: the one record of the calculation - the sequence of the last
// analysis and everything derived from it - and the routines of the sequence
// analysis. Every real is a TStoredReal: each result is rounded to 40 bits when
// stored, and later steps read the stored value.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/stored_real.h"

namespace tarsevo {

// One row of the nucleotide table.
struct TBaseRec {
  char Letter = '\0';      // the base letter a sequence character is compared with
  int32_t Count = 0;       // how many characters of Sequence equal Letter
  char Complement = '\0';  // the letter of the complementary base
  TStoredReal Weight;      // residue weight added to MolWeight per occurrence
};

// Row indices of Bases, in the fixed table order.
inline constexpr std::size_t kRowA = 0;
inline constexpr std::size_t kRowC = 1;
inline constexpr std::size_t kRowG = 2;
inline constexpr std::size_t kRowT = 3;

struct CalcState {
  std::string Sequence;             // the text of the last analysis, 5' to 3'
  std::string ComplementSeq;        // complement strand 3' to 5', one letter per recognised base
  int32_t SeqLength = 0;            // characters in Sequence, recognised or not
  std::array<TBaseRec, 4> Bases{};  // rows A, C, G, T
  TStoredReal MolWeight;
  TStoredReal BasicTm;         // degrees C
  TStoredReal SaltAdjustedTm;  // degrees C
  TStoredReal NaConc;          // Na+ (mM); the window sets 50 when it is created
  TStoredReal OD;              // OD/ml; the window sets 1 when it is created
  TStoredReal Conc1;           // pmol/ml
  TStoredReal Conc2;           // pmol/ul
  TStoredReal Conc3;           // ug/ml
  TStoredReal ExtinctionCoef;  // sum of the per-base coefficients (OD units per mM)
  bool Phosph5 = false;        // the 5' end is phosphorylated
  bool Phosph3 = true;         // the 3' end is phosphorylated
};

// The full nucleotide table as ResetBases writes it (counts 0).
const std::array<TBaseRec, 4>& NucleotideTable();

// Rewrites Bases with every count 0, empties ComplementSeq, sets MolWeight 0.
void ResetBases(CalcState& state);

// Analyses a sequence text: Sequence, SeqLength, the counts, ComplementSeq and
// MolWeight (residue weights added one by one, each sum stored; then -80 and
// +80 for each phosphorylated end). Only the exact letters A, C, G, T count;
// any other byte stays in Sequence and SeqLength. Cannot fail.
//   "ACGT", Phosph5 off, Phosph3 on -> counts 1,1,1,1, ComplementSeq "TGCA", MolWeight 1235.8
//   ""                               -> everything 0/empty, whatever the flags
void AnalyzeSequence(CalcState& state, std::string_view text);

// The characters of text in reverse order: "TGCA" -> "ACGT", "" -> "".
std::string ReverseString(std::string_view text);

}  // namespace tarsevo
