// The parameter tables gathered into arrays indexed by nucleotide codes, the
// form the structure routines read. Internal to the structure engine.
#pragma once

#include <cstdint>

#include "thermo/structure/loop_free_energies.h"

namespace tarsevo::thermo::detail {

// Nucleotide codes; N is a position that pairs with nothing.
inline constexpr std::uint8_t kA = 0;
inline constexpr std::uint8_t kC = 1;
inline constexpr std::uint8_t kG = 2;
inline constexpr std::uint8_t kT = 3;
inline constexpr std::uint8_t kN = 4;
inline constexpr int kBaseCodes = 5;

// The code of a letter: A, C, G and T in either case; kN for anything else.
//   'A' -> kA   't' -> kT   'N' -> kN   'U' -> kN
inline constexpr std::uint8_t NucleotideCode(char letter) {
  switch (letter) {
    case 'A':
    case 'a':
      return kA;
    case 'C':
    case 'c':
      return kC;
    case 'G':
    case 'g':
      return kG;
    case 'T':
    case 't':
      return kT;
    default:
      return kN;
  }
}

// The loops' length terms are tabulated for lengths 0 to the longest the loop
// table covers (loop_free_energies.h).
inline constexpr int kLoopLengths = kLongestTabulatedLoop + 1;
// Hairpin loops of three and of four with their closing pair, 5 and 6
// letters, are coded two bits a letter: one table entry per code.
inline constexpr int kTriloopCodes = 1 << (2 * 5);
inline constexpr int kTetraloopCodes = 1 << (2 * 6);

// A.T, C.G, G.C, T.A: the only pairs the model forms.
inline constexpr bool Pairs(std::uint8_t x, std::uint8_t y) { return x < kN && y < kN && x + y == 3; }
inline constexpr bool IsAt(std::uint8_t x) { return x == kA || x == kT; }

// An enthalpy (cal/mol) and an entropy (cal/(K mol)). Terms add term by term:
// a + b is {a.dH + b.dH, a.dS + b.dS}, and a + b + c adds c to the sum of a
// and b, so a sum of terms rounds as the same sum written out.
//   {-7900, -22.2} + {-8400, -22.4} -> {-16300, -44.6}
struct Energy {
  double dH = 0.0;
  double dS = 0.0;

  constexpr Energy& operator+=(const Energy& term) {
    dH += term.dH;
    dS += term.dS;
    return *this;
  }
  friend constexpr Energy operator+(Energy sum, const Energy& term) { return sum += term; }
};

// A term that is all entropy, as the loops' terms are: {0, dS}.
constexpr Energy Entropy(double dS) { return {0.0, dS}; }

// Every table in the units the routines add up: cal/mol and cal/(K mol).
// Motifs are written 5'-ab-3' over 3'-cd-5', pair a.c; an index [a][b][c][d]
// follows that order.
struct EnergyTables {
  // Watson-Crick stacks and stacks on a single mismatch (one of a.c, b.d is a
  // Watson-Crick pair). `stackable` is false where neither applies (two
  // mismatches, or an N).
  Energy stack[kBaseCodes][kBaseCodes][kBaseCodes][kBaseCodes];
  bool stackable[kBaseCodes][kBaseCodes][kBaseCodes][kBaseCodes];
  // Helix initiation, once per duplex, and the penalty per terminal A.T pair.
  Energy initiation;
  Energy terminalAt;
  // Pair a.c followed by unpaired b and d; zero where b or d is N.
  Energy terminal[kBaseCodes][kBaseCodes][kBaseCodes][kBaseCodes];
  // Pair a.c with b dangling 3' of a: 5'-ab-3' over 3'-c-5'. Zero for N.
  Energy dangle3[kBaseCodes][kBaseCodes][kBaseCodes];
  // Pair b.c with a dangling 5' of b: 5'-ab-3' over 3'-.c-5'. Zero for N.
  Energy dangle5[kBaseCodes][kBaseCodes][kBaseCodes];
  // Loop entropies by length (0 to kLongestTabulatedLoop).
  double internalLoop[kLoopLengths];
  double bulgeLoop[kLoopLengths];
  double hairpinLoop[kLoopLengths];
  // Bonuses of hairpin loops of three and four, closing pair included, by
  // the 5- or 6-letter code (two bits a letter, 5' first); `has` false where
  // the loop has none.
  Energy triloop[kTriloopCodes];
  bool hasTriloop[kTriloopCodes];
  Energy tetraloop[kTetraloopCodes];
  bool hasTetraloop[kTetraloopCodes];
  bool tetraloopNeverFormed[kTetraloopCodes];
};

// The tables, built once from the papers' tables on first use.
const EnergyTables& Tables();

}  // namespace tarsevo::thermo::detail
