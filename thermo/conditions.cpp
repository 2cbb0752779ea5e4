#include "thermo/conditions.h"

#include <cmath>

#include "thermo/ascii.h"
#include "thermo/number_text.h"

namespace tarsevo::thermo {
namespace {

constexpr std::string_view kSelfNames[] = {"auto", "yes", "no"};

ConditionsError Fault(std::string_view option, std::string message) {
  return {option, std::string(option) + " " + message};
}

std::optional<ConditionsError> CheckNumber(std::string_view option, double value, bool positive, double maximum) {
  if (!std::isfinite(value)) return Fault(option, "must be a finite number");
  if (value < 0) return Fault(option, "must not be negative (it is " + ShortestText(value) + ")");
  if (positive && value == 0) return Fault(option, "must be more than 0 (it is 0)");
  if (value > maximum)
    return Fault(option, "must be at most " + ShortestText(maximum) + " % (it is " + ShortestText(value) + ")");
  return std::nullopt;
}

}  // namespace

std::string_view SelfComplementarityName(SelfComplementarity self) { return kSelfNames[static_cast<int>(self)]; }

std::optional<SelfComplementarity> SelfComplementarityFromName(std::string_view name) {
  for (int i = 0; i < 3; ++i)
    if (EqualsIgnoringAsciiCase(name, kSelfNames[i])) return static_cast<SelfComplementarity>(i);
  return std::nullopt;
}

std::optional<ConditionsError> Validate(const Conditions& c) {
  constexpr double kAny = HUGE_VAL;
  struct Field {
    std::string_view option;
    double value;
    bool positive;
    double maximum;
  };
  const Field fields[] = {
      {"--na", c.naMm, false, kAny},
      {"--k", c.kMm, false, kAny},
      {"--tris", c.trisMm, false, kAny},
      {"--mg", c.mgMm, false, kAny},
      {"--dntp", c.dntpMm, false, kAny},
      {"--dna", c.strandNm, true, kAny},
      {"--dmso", c.dmsoPercent, false, 100},
      {"--dmso-factor", c.dmsoFactor, false, kAny},
      {"--formamide", c.formamidePercent, false, 100},
  };
  for (const Field& f : fields)
    if (auto fault = CheckNumber(f.option, f.value, f.positive, f.maximum)) return fault;

  // Sums of huge but finite concentrations must stay finite too.
  const double monovalentMm = c.naMm + c.kMm + c.trisMm / 2;
  if (!std::isfinite(monovalentMm) || !std::isfinite(c.strandNm * 1e-9))
    return Fault("--na", "together with --k and --tris exceeds the range of numbers");

  if (TakesMonovalentIonsOnly(c.salt) && monovalentMm <= 0 && c.mgMm <= c.dntpMm)
    return Fault("--salt", std::string(SaltModelName(c.salt)) +
                               " needs monovalent cations: --na, --k and --tris are 0 and --mg does not exceed --dntp");
  if (c.salt == SaltModel::kOwczarzy2008 && monovalentMm <= 0 && c.mgMm <= 0)
    return Fault("--salt", "owczarzy2008 needs cations: --na, --k, --tris and --mg are all 0");
  if (NnTableKind(c.table) == DuplexKind::kRnaDna && c.self == SelfComplementarity::kYes)
    return Fault("--self", "yes is not possible with " + std::string(NnTableName(c.table)) +
                               ": an RNA/DNA hybrid is never self-complementary");
  return std::nullopt;
}

}  // namespace tarsevo::thermo
