#include "cli/rows/rows_options.h"

#include "cli/help_text.h"
#include "core/calc_error.h"
#include "core/number_text.h"

namespace tarsevo::cli {
namespace {

// Converts one option's text; a text that is not a number is a usage error.
Extended OptionNumber(std::string_view option, const std::string& text) {
  try {
    return TextToReal(text, kRowDecimalSeparator);
  } catch (const CalcError& e) {
    throw UsageError(std::string(option) + ": " + ErrorBoxText(e.what()));
  }
}

}  // namespace

RowSettings MakeRowSettings(const RowsOptions& options) {
  RowSettings settings;
  settings.naConc = OptionNumber("--na", options.naText);
  settings.od = OptionNumber("--od", options.odText);
  settings.conversion = options.conversion;
  settings.conversionText = options.conversionText;
  if (options.conversion == Conversion::kFromPmolPerUl) OptionNumber("--pmol-ul", options.conversionText);
  if (options.conversion == Conversion::kFromUgPerMl) OptionNumber("--ug-ml", options.conversionText);
  return settings;
}

RowsOptions ParseRowsOptions(const std::vector<std::string>& args) {
  RowsOptions options;
  bool pmolGiven = false;
  bool ugGiven = false;
  ArgumentWalker walker(args);
  Argument arg;
  while (walker.Next(arg)) {
    const std::string_view name = arg.name;
    if (TakeTableOption(walker, arg, TableFeatures::kWindow, options.table)) continue;
    if (name == "--na") {
      options.naText = walker.Value(arg);
    } else if (name == "--od") {
      options.odText = walker.Value(arg);
    } else if (name == "--pmol-ul") {
      options.conversion = Conversion::kFromPmolPerUl;
      options.conversionText = walker.Value(arg);
      pmolGiven = true;
    } else if (name == "--ug-ml") {
      options.conversion = Conversion::kFromUgPerMl;
      options.conversionText = walker.Value(arg);
      ugGiven = true;
    } else if (name == "--5p" || name == "--no-5p") {
      ArgumentWalker::NoValue(arg);
      options.phosphate5 = name == "--5p";
    } else if (name == "--3p" || name == "--no-3p") {
      ArgumentWalker::NoValue(arg);
      options.phosphate3 = name == "--3p";
    } else {
      throw UnknownOption(name, "");
    }
  }
  if (pmolGiven && ugGiven) throw UsageError("--pmol-ul and --ug-ml cannot be used together");
  return options;
}

std::string RowsHelpText() {
  return "Usage: tarsevo-cli [OPTIONS] [FILE...]\n"
         "       tarsevo-cli COMMAND [OPTIONS] [FILE...]\n"
         "       tarsevo-cli help [COMMAND]\n"
         "Computes the figures of the Tarsevo window for every oligo read, digit for\n"
         "digit as the window shows them.\n"
         "\n"
         "Commands:\n"
         "  thermo            nearest-neighbour melting temperature with salt, Mg2+ and\n"
         "                    additive corrections, extinction coefficient and masses,\n"
         "                    exact ranges for degenerate bases, DNA and RNA\n"
         "  structure         hairpins and self-dimers of each oligo, with Tm, dG, dH,\n"
         "                    dS and the structure\n"
         "  dimer             dimers of pairs of oligos, anywhere and at either 3' end,\n"
         "                    or of every pair of a panel\n"
         "  help [COMMAND]    this text, or the command's\n"
         "  (A list file named like a command is read when given as ./thermo or after\n"
         "  --.)\n"
         "\n" +
         InputHelp() +
         "Each sequence is upper-cased and loses its trailing characters other than A,\n"
         "C, G and T, as in the window; other bytes inside it count in its length only,\n"
         "and the row says so in a warning on standard error.\n"
         "\n"
         "Options (number texts with '.', read as the window reads its fields):\n"
         "  --na TEXT         Na+ concentration in mM (default 50)\n"
         "  --od TEXT         concentration in OD/ml (default 1)\n"
         "  --5p, --no-5p     5' end phosphorylated (default off)\n"
         "  --3p, --no-3p     3' end phosphorylated (default on)\n"
         "  --pmol-ul TEXT    convert from this concentration in pmol/ul after the\n"
         "                    calculation, as the window's pmol/mkl row does\n"
         "  --ug-ml TEXT      the same from a concentration in ug/ml (mkg/ml row)\n"
         "  --format FORMAT   tsv (default), csv or json\n"
         "  --quiet           no warnings on standard error\n"
         "  --help, -h        show this text and exit\n"
         "  --version         show the version and exit\n"
         "\n"
         "Output: a header, then one row per oligo: name, sequence, length, A, C, G, T,\n"
         "gc_percent, mol_weight, basic_tm, salt_tm, od, pmol_per_ul, ug_per_ml,\n"
         "complement_3to5, complement_5to3, error. A failed oligo has the error\n"
         "message in 'error' and empty figures. JSON is one object,\n"
         "{\"conditions\":{...},\"rows\":[...]}: the texts of Na+ and OD as given, the\n"
         "phosphates and the conversion, then the rows, their figures numbers with the\n"
         "digits shown here, null in a failed row.\n"
         "\n" +
         std::string(ExitStatusHelp());
}

}  // namespace tarsevo::cli
