// The solution a structure forms in, and the limits of the search.
#pragma once

#include "thermo/structure/structure_error.h"

namespace tarsevo::thermo {

// The longest internal loop or bulge (both sides together) the search takes.
inline constexpr int kMaxLoopLimit = 30;

// Concentrations in mM (strands in nM), temperature in degC. The defaults are
// ntthal's: 50 mM Na+, no Mg2+, 0.8 mM dNTP, 50 nM of each strand, 37 degC,
// loops up to 30.
struct StructureConditions {
  double sodiumMm = 50.0;      // monovalent cations
  double magnesiumMm = 0.0;    // divalent cations
  double dntpMm = 0.8;         // dNTPs, which bind Mg2+
  double strandNm = 50.0;      // each strand's concentration
  double temperatureC = 37.0;  // where dG is given
  int maxLoop = 30;            // longest internal loop or bulge, 0 to kMaxLoopLimit

  bool operator==(const StructureConditions&) const = default;
};

// The sodium equivalent the entropy's salt correction uses, in mM (von Ahsen
// N, Wittwer CT, Schutz E (2001) Clin Chem 47:1956-1961): Mg2+ counts only
// above the dNTPs that bind it.
//   Na + 120 sqrt(Mg - dNTP) where Mg > dNTP, else Na
//   (50, 0, 0.8) -> 50     (50, 2, 0.8) -> 181.45    (50, 0.5, 0.8) -> 50
double SodiumEquivalentMm(const StructureConditions& conditions);

// Throws StructureError (kInvalidConditions) naming the first figure out of
// range: every figure finite; Na+, Mg2+ and dNTP 0 to 10^6 mM with a sodium
// equivalent above 0; strands above 0 and at most 10^9 nM (1 M);
// temperature above -273.15 and at most 1000 degC; maxLoop 0 to 30.
//   {sodiumMm = 0} -> "no Na+ or Mg2+: the salt correction needs some"
//   {maxLoop = 31} -> "maxloop 31 is outside 0 to 30"
void CheckConditions(const StructureConditions& conditions);

}  // namespace tarsevo::thermo
