// Constants and per-call quantities the structure routines share. Internal.
#pragma once

#include <cmath>

#include "thermo/structure/structure_conditions.h"

namespace tarsevo::thermo::detail {

inline constexpr double kGasConstant = 1.9872;      // cal/(K mol), as ntthal
inline constexpr double kZeroCelsius = 273.15;      // K
inline constexpr double kReferenceKelvin = 310.15;  // 37 degC, where the tables hold
// The entropy's salt correction, 0.368 (N/2) ln[Na+] (SantaLucia 1998; N the
// duplex's phosphates, [Na+] in M), with von Ahsen's sodium equivalent for
// [Na+]. ntthal takes N/2 as the number of base pairs less one (less two in a
// hairpin whose 3' nucleotide is paired), and so do we.
inline constexpr double kSaltPerPair = 0.368;

// The quantities a call derives from its conditions.
struct Setting {
  double rc = 0.0;           // R ln(C/4), or R ln(C) for two self-complementary strands or an oligo in excess
  double saltPerPair = 0.0;  // 0.368 ln([Na_eq] / 1 M)
  double kelvin = 0.0;       // the conditions' temperature
  int maxLoop = 0;
};

inline Setting MakeSetting(const StructureConditions& c, bool selfComplementary) {
  Setting s;
  const double molar = c.solution.strandNm * 1e-9;
  s.rc = kGasConstant * std::log(molar / StrandDivisor(c.solution, selfComplementary));
  s.saltPerPair = kSaltPerPair * std::log(SodiumEquivalentMm(c.solution) / 1000.0);
  s.kelvin = c.solution.temperatureC + kZeroCelsius;
  s.maxLoop = c.maxLoop;
  return s;
}

}  // namespace tarsevo::thermo::detail
