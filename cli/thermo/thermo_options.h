// The command line of "tarsevo-cli thermo": the conditions of the
// nearest-neighbour calculation (thermo/conditions.h, with its defaults),
// the decimals of the tables, and the files to read.
#pragma once

#include <string>
#include <vector>

#include "cli/arguments.h"
#include "thermo/conditions.h"

namespace tarsevo::cli {

// Decimals of the temperatures and energies in TSV and CSV unless --decimals.
inline constexpr int kDefaultThermoDecimals = 2;

struct ThermoOptions {
  thermo::Conditions conditions;  // santalucia1998, salt santalucia1998, 50 mM Na+, 50 nM, 5'-OH, 3'-OH
  int decimals = kDefaultThermoDecimals;
  OutputFormat format = OutputFormat::kTsv;
  InputType inputType = InputType::kByName;
  std::vector<std::string> files;  // in order; empty means standard input
  bool help = false;
};

// The options of the arguments after "thermo". Options and files may come in
// any order, values after "=" or as the next argument (arguments.h).
// Numbers are written with '.' ("1.5", "2e-3"); table, salt and --self names
// in any letter case.
//   {"--na", "20", "--mg=1.5", "a.txt"} -> naMm 20, mgMm 1.5, files {"a.txt"}
//   {"--table", "Xia1998", "--5p"}      -> table Xia1998, phosphate5
// Throws UsageError naming the option: an unknown option, a missing value,
// a value that is not a number ("--na: 'fifty' is not a number"), an unknown
// name ("invalid value 'x' for --table (santalucia1998, ...)"), --decimals
// not a whole number from 0 to 17, and conditions that thermo::Validate
// rejects ("--dna must be more than 0 (it is 0)", "--k must not be negative
// (it is -1)"); the conditions are not checked when --help is given.
ThermoOptions ParseThermoOptions(const std::vector<std::string>& args);

// The text "tarsevo-cli thermo --help" prints.
std::string ThermoHelpText();

}  // namespace tarsevo::cli
