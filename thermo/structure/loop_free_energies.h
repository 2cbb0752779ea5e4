// Free energies of loops by their length, and the entropies the engine uses
// for them.
#pragma once

#include <array>

namespace tarsevo::thermo {

// The kinds of loop with a length term.
enum class LoopKind { kInternal, kBulge, kHairpin };

// One row of the loop table: the loop length and the free energy at 37 degC of
// each kind (kcal/mol, 1 M NaCl); 0 where the paper gives none for that length.
struct LoopFreeEnergy {
  int length;
  double internal;
  double bulge;
  double hairpin;
};

// SantaLucia J Jr, Hicks D (2004) "The thermodynamics of DNA structural
// motifs", Annu Rev Biophys Biomol Struct 33:415-440, Table 4.
inline constexpr std::array<LoopFreeEnergy, 17> kLoopFreeEnergies = {{
    {1, 0.0, 4.0, 0.0},
    {2, 0.0, 2.9, 0.0},
    {3, 3.2, 3.1, 3.5},
    {4, 3.6, 3.2, 3.5},
    {5, 4.0, 3.3, 3.3},
    {6, 4.4, 3.5, 4.0},
    {7, 4.6, 3.7, 4.2},
    {8, 4.8, 3.9, 4.3},
    {9, 4.9, 4.1, 4.5},
    {10, 4.9, 4.3, 4.6},
    {12, 5.2, 4.5, 5.0},
    {14, 5.4, 4.8, 5.1},
    {16, 5.6, 5.0, 5.3},
    {18, 5.8, 5.2, 5.5},
    {20, 5.9, 5.3, 5.7},
    {25, 6.3, 5.6, 6.1},
    {30, 6.6, 5.9, 6.3},
}};

// The longest loop the table covers; loops of internal and bulge kind may not
// be longer, a longer hairpin loop costs what one of this length costs.
inline constexpr int kLongestTabulatedLoop = 30;

// The loop's entropy in cal/(K mol): all of a loop's free energy counts as
// entropy (dH = 0), dS = -1000 dG / 310.15, cut (not rounded) to two decimals
// as ntthal does. A length between two rows of the table takes the
// Jacobson-Stockmayer extrapolation from the row below it, as the paper
// prescribes: dG(n) = dG(x) + 2.44 R 310.15 ln(n/x), R = 1.9872 cal/(K mol).
//   (kBulge, 1) -> -12.89    (kBulge, 2) -> -9.35     (kInternal, 11) -> -16.26
//   (kHairpin, 3) -> -11.28  (kHairpin, 29) -> -20.38 (kHairpin, 31) -> -20.31
// Lengths the table does not cover give 0: internal loops below 3, hairpin
// loops below 3, and internal or bulge loops longer than 30.
double LoopEntropy(LoopKind kind, int length);

}  // namespace tarsevo::thermo
