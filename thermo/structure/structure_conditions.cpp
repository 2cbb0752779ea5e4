#include "thermo/structure/structure_conditions.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace tarsevo::thermo {
namespace {

constexpr double kMaxMillimolar = 1e6;
constexpr double kMaxStrandNm = 1e9;
constexpr double kMaxTemperatureC = 1000.0;

std::string Text(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

void CheckConcentration(double value, const char* name) {
  if (!std::isfinite(value) || value < 0.0 || value > kMaxMillimolar) {
    throw StructureError(StructureErrorKind::kInvalidConditions,
                         std::string(name) + " " + Text(value) + " mM is outside 0 to 1e6 mM");
  }
}

}  // namespace

double SodiumEquivalentMm(const StructureConditions& c) {
  const double freeMagnesium = c.magnesiumMm - c.dntpMm;
  return freeMagnesium > 0.0 ? c.sodiumMm + 120.0 * std::sqrt(freeMagnesium) : c.sodiumMm;
}

void CheckConditions(const StructureConditions& c) {
  CheckConcentration(c.sodiumMm, "Na+");
  CheckConcentration(c.magnesiumMm, "Mg2+");
  CheckConcentration(c.dntpMm, "dNTP");
  if (!(SodiumEquivalentMm(c) > 0.0)) {
    throw StructureError(StructureErrorKind::kInvalidConditions, "no Na+ or Mg2+: the salt correction needs some");
  }
  if (!std::isfinite(c.strandNm) || c.strandNm <= 0.0 || c.strandNm > kMaxStrandNm) {
    throw StructureError(StructureErrorKind::kInvalidConditions,
                         "strand concentration " + Text(c.strandNm) + " nM is outside (0, 1e9] nM");
  }
  if (!std::isfinite(c.temperatureC) || c.temperatureC <= -273.15 || c.temperatureC > kMaxTemperatureC) {
    throw StructureError(StructureErrorKind::kInvalidConditions,
                         "temperature " + Text(c.temperatureC) + " degC is outside (-273.15, 1000] degC");
  }
  if (c.maxLoop < 0 || c.maxLoop > kMaxLoopLimit) {
    throw StructureError(StructureErrorKind::kInvalidConditions,
                         "maxloop " + std::to_string(c.maxLoop) + " is outside 0 to " + std::to_string(kMaxLoopLimit));
  }
}

}  // namespace tarsevo::thermo
