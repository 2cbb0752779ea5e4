#include "thermo/structure/structure_setting.h"

#include <cmath>

#include "thermo/structure/model_constants.h"

namespace tarsevo::thermo {

StructureSetting Prepare(const Valid<StructureConditions>& conditions) {
  const StructureConditions& c = *conditions;
  const double molar = c.solution.strandNm * 1e-9;
  StructureSetting s;
  s.strandEntropy = detail::kGasConstant * std::log(molar / 4.0);
  s.selfComplementaryEntropy = detail::kGasConstant * std::log(molar);
  s.saltPerPair = detail::kSaltPerPair * std::log(SodiumEquivalentMm(c.solution) / 1000.0);
  s.kelvin = c.solution.temperatureC + detail::kZeroCelsius;
  s.maxLoop = c.maxLoop;
  return s;
}

}  // namespace tarsevo::thermo
