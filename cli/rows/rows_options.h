// The command line of tarsevo-cli without a command name: the window's rows,
// with the window's start-up values as defaults, and the files to read.
#pragma once

#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/table_options.h"
#include "core/calc_session.h"
#include "core/number_text.h"
#include "core/oligo_row.h"

namespace tarsevo::cli {

struct RowsOptions {
  // Na+ (mM) and OD/ml as typed into the window's fields: what they start with.
  std::string naText = IntToText(CalcSession::kStartNaConc);
  std::string odText = IntToText(CalcSession::kStartOd);
  bool phosphate5 = false;  // the window's 5' box starts clear
  bool phosphate3 = true;   // the 3' box starts ticked
  Conversion conversion = Conversion::kNone;
  std::string conversionText;  // the concentration converted from, when conversion is set
  TableOptions table;          // without --decimals: the window's figures have its own digits
  bool version = false;
};

// The options of a command line (without the program's name). Options and
// files may come in any order; "--" ends the options; "-" is standard input.
// A value follows its option as the next argument or after "=":
//   {"--na", "100", "a.txt"}     -> naText "100", files {"a.txt"}
//   {"--na=-5", "--no-3p"}       -> naText "-5", phosphate3 false
//   {"--format", "csv", "-"}     -> kCsv, files {"-"}
//   {"--", "--na"}               -> files {"--na"}
// Throws UsageError: an unknown option ("--nah", "-x"), a missing value
// ("--na" last), a value given to a switch ("--5p=1"), an unknown format or
// type ("--format xml"), both "--pmol-ul" and "--ug-ml".
// The number texts are converted (and checked) by MakeRowSettings.
RowsOptions ParseRowsOptions(const std::vector<std::string>& args);

// Converts the option texts by the window's text-to-real rules. Throws
// UsageError naming the option for a text that is not a number:
//   --na "5,0" -> "--na: '5,0' is not a valid floating point value."
// A number too large to store ("1e39") is accepted here and fails in each
// row, where the window would fail.
RowSettings MakeRowSettings(const RowsOptions& options);

// The text --help prints.
std::string RowsHelpText();

}  // namespace tarsevo::cli
