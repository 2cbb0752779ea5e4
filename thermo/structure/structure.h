// What the structure routines find: the most stable structure's figures and
// its base pairs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "thermo/structure/strand.h"

namespace tarsevo::thermo {

// Two paired positions, counted from 0 at the 5' end of their strands. In a
// hairpin both lie in the one strand, first < second; in a dimer `first` is
// in strand 1 and `second` in strand 2.
struct BasePair {
  std::uint16_t first = 0;
  std::uint16_t second = 0;

  bool operator==(const BasePair&) const = default;
};
static_assert(kMaxTargetLength <= UINT16_MAX, "a position is 16 bits");

// A structure and its figures. Where none forms (`found` false) there is no
// Tm, every other figure is 0 and there are no pairs. A structure that forms
// has dG, dH and dS and its pairs, and a Tm only where it can melt
// (MeltingTemperature). Every figure is finite.
struct Structure {
  bool found = false;
  std::optional<double> tmC;  // melting temperature, degC
  double dG = 0.0;            // kcal/mol at the conditions' temperature
  double dH = 0.0;            // kcal/mol
  double dS = 0.0;            // cal/(K mol)
  std::uint16_t length1 = 0;  // strand lengths; length2 is 0 for a hairpin
  std::uint16_t length2 = 0;
  std::uint16_t pairCount = 0;
  // 5'->3' along strand 1. A dimer has at most as many pairs as its shorter
  // strand has nucleotides (kMaxOligoLength at most), a hairpin half that.
  std::array<BasePair, kMaxOligoLength> pairs{};
};

// The melting temperature of a structure whose enthalpy is dH (cal/mol) and
// whose Tm (K) is dH / denominator: dS + R ln(C/4) for a dimer, dS for a
// hairpin. None where the structure cannot melt: dH >= 0 (it is no more
// stable cold than hot), denominator >= 0 (no temperature halves it), or a
// quotient that is not a finite temperature above absolute zero.
//   (-77600, -215.719 + 1.9872 ln(12.5e-9)) -> 34.93...
//   (+3500, -29.66) -> none (dH >= 0: the quotient is -118 K, -391.15 degC)
//   (-5000, +1.2)   -> none (the denominator is positive)
//   (-1e-320, -1e300) -> none (a quotient of 0 K)
std::optional<double> MeltingTemperature(double dH, double denominator);

// A dimer of strands (b, a) as the same dimer of (a, b): the lengths
// exchanged, each pair's positions exchanged, the pairs in a's order.
//   lengths 4 and 6, pairs (0, 5) (1, 4) (3, 2) -> lengths 6 and 4, pairs (2, 3) (4, 1) (5, 0)
Structure SwappedStrands(Structure dimer);

// The structure in dot-bracket notation, one line, appended to `out` (whose
// memory a caller can reuse row after row). A hairpin: one character per
// nucleotide, '(' and ')' for the two sides of a pair, '.' unpaired. A dimer:
// strand 1, '&', strand 2, both 5'->3', '(' for a paired nucleotide of
// strand 1 and ')' for one of strand 2; the pairs nest (strand 1's first '('
// pairs with strand 2's last ')'). Nothing is appended for no structure.
//   hairpin GCGCGCTTTTTGCGCGC          -> "((((((.....))))))"
//   dimer AGCTAGCTAGCT with itself     -> "((((((((((((&))))))))))))"
//   dimer CAGTCGTGTTTAGGGCCGCA with AGGCTTCGCGCGGCCCTACC, end1
//                                      -> "..........((((((((((&.....)...)))))))))..":
//      (positions 11-19 of strand 1 pair with 18-10 of strand 2, 20 with 6)
void AppendStructureText(const Structure& structure, std::string& out);

// The same, as a new string.
std::string StructureText(const Structure& structure);

}  // namespace tarsevo::thermo
