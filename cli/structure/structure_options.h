// The command lines of "tarsevo-cli structure" and "tarsevo-cli dimer": the
// solution and the loop limit of the structure search
// (thermo/structure/structure_conditions.h, with its defaults), the decimals
// of the tables, how dimer pairs its oligos, and the files to read.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/condition_options.h"
#include "cli/table_options.h"
#include "thermo/structure/structure_conditions.h"
#include "thermo/valid.h"

namespace tarsevo::cli {

enum class StructureCommand { kStructure, kDimer };

struct StructureOptions {
  thermo::ConditionSet conditions;  // 50 mM Na+, 50 nM, 37 degC, loops up to 30
  TableOptions table;
  bool all = false;             // dimer: every pair i < j of the oligos read, not pairs of a line
  std::optional<double> minTm;  // dimer: only the pairs whose highest Tm is at least this, degC
};

// The options of the arguments after "structure" or "dimer". Options and
// files may come in any order, values after "=" or as the next argument
// (arguments.h); numbers are written with '.'.
//   (kStructure, {"--mg", "1.5", "--temp=60", "a.txt"}) -> magnesiumMm 1.5, temperatureC 60, files {"a.txt"}
//   (kDimer, {"--all", "--min-tm", "-10", "panel.fa"})  -> all, minTm -10, files {"panel.fa"}
// Throws UsageError naming the option: an unknown option (--all and --min-tm
// are dimer's alone), a missing value, a value that is not a number
// ("--na: 'fifty' is not a number (write it with '.', as 1.5)"), --maxloop
// not a whole number from 0 to 30, --decimals not one from 0 to 17.
StructureOptions ParseStructureOptions(StructureCommand command, const std::vector<std::string>& args);

// The conditions once thermo::Check finds them usable; else a UsageError
// naming the option:
//   --na -5            -> "--na must not be negative (it is -5)"
//   --na 0             -> "--na is 0 and --mg does not exceed --dntp: the salt correction needs Na+ or free Mg2+"
//   --dna 0            -> "--dna must be more than 0 (it is 0)"
//   --temp -300        -> "--temp must be above -273.15 degC (it is -300)"
thermo::Valid<thermo::StructureConditions> CheckedConditions(const StructureOptions& options);

// The texts "tarsevo-cli structure --help" and "tarsevo-cli dimer --help" print.
std::string StructureHelpText();
std::string DimerHelpText();

}  // namespace tarsevo::cli
