// What is in the tube: the buffer's cations, the dNTPs that bind Mg2+, the
// strands, the additives and the temperature. The melting figures and the
// structure search read the same value, each taking what its model uses, and
// one check says whether a value lies in a model's ranges.
#pragma once

#include <optional>

#include "thermo/message.h"

namespace tarsevo::thermo {

// Concentrations in mM (strands in nM), additives in % v/v, temperature in
// degC.
struct Solution {
  double sodiumMm = 50;
  double potassiumMm = 0;
  double trisMm = 0;  // counted as half monovalent: about half is protonated at the pH of PCR buffers
  double magnesiumMm = 0;
  double dntpMm = 0;     // they bind Mg2+ one to one
  double strandNm = 50;  // the total strand concentration C
  double dmsoPercent = 0;
  double formamidePercent = 0;
  double temperatureC = 37;  // where a structure's dG is given

  bool operator==(const Solution&) const = default;
};

// The monovalent cations [Mon] = Na+ + K+ + Tris/2, mM (Owczarzy et al. 2008
// count Tris so).
//   {Na 50, K 20, Tris 10} -> 75
double MonovalentMm(const Solution& solution);

// The sodium equivalent of the cations (von Ahsen N, Wittwer CT, Schutz E
// (2001) Clin Chem 47:1956-1961): [Mon] + 120 sqrt([Mg2+] - [dNTP]), mM, the
// Mg2+ term only where Mg2+ exceeds the dNTPs that bind it.
//   {Na 50, Mg 0, dNTP 0.8} -> 50   {Na 50, Mg 2, dNTP 0.8} -> 181.45...   {Na 50, Mg 0.5, dNTP 0.8} -> 50
double SodiumEquivalentMm(const Solution& solution);

// Why conditions cannot be used: the field at fault and a message naming it.
struct ConditionError {
  ConditionField field;
  Message message;
};

// The ranges a model's solution must lie in. Beyond them every figure must
// be finite, none negative, the strand concentration more than 0 and the
// temperature above absolute zero.
struct SolutionLimits {
  double maxIonMm;  // each of Na+, K+, Tris, Mg2+ and dNTP
  double maxStrandNm;
  double maxPercent;  // DMSO and formamide
  double maxTemperatureC;
};

// The first fault of a solution, in the order of its fields; nothing when it
// lies within the limits.
//   {sodiumMm = -5}        -> kSodium, "Na+ must not be negative (it is -5)"
//   {strandNm = 0}         -> kStrands, "the strand concentration must be more than 0 (it is 0)"
//   {dmsoPercent = 120}    -> kDmso, "DMSO must be at most 100 % (it is 120)" (limit 100)
//   {sodiumMm = 2e6}       -> kSodium, "Na+ must be at most 1e+06 mM (it is 2e+06)" (limit 1e6)
//   {temperatureC = -300}  -> kTemperature, "the temperature must be above -273.15 degC (it is -300)"
std::optional<ConditionError> CheckSolution(const Solution& solution, const SolutionLimits& limits);

}  // namespace tarsevo::thermo
