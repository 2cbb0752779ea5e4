#include "cli/condition_options.h"

#include <algorithm>

#include "cli/option_values.h"

namespace tarsevo::cli {
namespace {

using thermo::ConditionField;
using thermo::Solution;

struct FieldOption {
  ConditionField field;
  std::string_view option;
  double Solution::*value;  // for the solution's fields
};

constexpr FieldOption kFieldOptions[] = {
    {ConditionField::kTable, "--table", nullptr},
    {ConditionField::kSalt, "--salt", nullptr},
    {ConditionField::kSelf, "--self", nullptr},
    {ConditionField::kDmsoFactor, "--dmso-factor", nullptr},
    {ConditionField::kMaxLoop, "--maxloop", nullptr},
    {ConditionField::kSodium, "--na", &Solution::sodiumMm},
    {ConditionField::kPotassium, "--k", &Solution::potassiumMm},
    {ConditionField::kTris, "--tris", &Solution::trisMm},
    {ConditionField::kMagnesium, "--mg", &Solution::magnesiumMm},
    {ConditionField::kDntp, "--dntp", &Solution::dntpMm},
    {ConditionField::kStrands, "--dna", &Solution::strandNm},
    {ConditionField::kDmso, "--dmso", &Solution::dmsoPercent},
    {ConditionField::kFormamide, "--formamide", &Solution::formamidePercent},
    {ConditionField::kTemperature, "--temp", &Solution::temperatureC},
};

}  // namespace

std::string_view OptionName(ConditionField field) {
  for (const FieldOption& f : kFieldOptions)
    if (f.field == field) return f.option;
  return "?";
}

std::string OptionText(const thermo::Message& message) { return message.Text(OptionName); }

bool TakeSolutionOption(ArgumentWalker& walker, const Argument& arg, std::initializer_list<ConditionField> taken,
                        Solution& solution) {
  if (arg.isFile) return false;
  for (const FieldOption& f : kFieldOptions) {
    if (f.value == nullptr || arg.name != f.option) continue;
    if (std::find(taken.begin(), taken.end(), f.field) == taken.end()) return false;
    solution.*f.value = NumberValue(arg.name, walker.Value(arg));
    return true;
  }
  return false;
}

}  // namespace tarsevo::cli
