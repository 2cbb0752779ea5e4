#include "cli/rows/rows_options.h"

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
         "       tarsevo-cli thermo|structure|dimer [OPTIONS] [FILE...]\n"
         "Computes the figures of the Tarsevo window for every oligo of the FILEs\n"
         "(standard input when there is none or the name is '-').\n"
         "\n"
         "Commands:\n"
         "  thermo            nearest-neighbour melting temperature with salt, Mg2+ and\n"
         "                    additive corrections, extinction coefficient and masses,\n"
         "                    exact ranges for degenerate bases, DNA and RNA; see\n"
         "                    'tarsevo-cli thermo --help'\n"
         "  structure         hairpins and self-dimers of each oligo, with Tm, dG, dH,\n"
         "                    dS and the structure; see 'tarsevo-cli structure --help'\n"
         "  dimer             dimers of pairs of oligos, anywhere and at either 3' end,\n"
         "                    or of every pair of a panel; see 'tarsevo-cli dimer\n"
         "                    --help'\n"
         "  (A list file named like a command is read when given as ./thermo or after\n"
         "  --.)\n"
         "\n"
         "Input:\n"
         "  A list file holds FASTA records ('>name' lines, sequence lines joined) or\n"
         "  one oligo per line, SEQUENCE or NAME<TAB>SEQUENCE; blank lines and lines\n"
         "  starting with '#' are skipped. Unnamed oligos are named by their position.\n"
         "  A FILE ending in .olg is a Tarsevo sequence file: its first line is the\n"
         "  oligo and its flags set the phosphates in place of --5p/--3p. A FILE ending\n"
         "  in .crd gives its first line only. Each sequence is upper-cased and loses\n"
         "  its trailing characters other than A, C, G and T, as in the window.\n"
         "\n"
         "Options:\n"
         "  --na TEXT         Na+ concentration in mM (default 50)\n"
         "  --od TEXT         concentration in OD/ml (default 1)\n"
         "  --5p, --no-5p     5' end phosphorylated (default off)\n"
         "  --3p, --no-3p     3' end phosphorylated (default on)\n"
         "  --pmol-ul TEXT    convert from this concentration in pmol/ul after the\n"
         "                    calculation, as the window's pmol/mkl row does\n"
         "  --ug-ml TEXT      the same from a concentration in ug/ml (mkg/ml row)\n"
         "  --type TYPE       read every FILE as list, olg or crd\n"
         "  --format FORMAT   tsv (default), csv or json\n"
         "  --help            show this text and exit\n"
         "  --version         show the version and exit\n"
         "Number texts use '.' as the decimal separator, as do the figures written.\n"
         "Put -- before a FILE whose name starts with '-'.\n"
         "\n"
         "Output: a header, then one row per oligo: name, sequence, length, A, C, G, T,\n"
         "gc_percent, mol_weight, basic_tm, salt_tm, od, pmol_per_ul, ug_per_ml,\n"
         "complement_3to5, complement_5to3, error. A failed oligo has the error\n"
         "message in 'error' and empty figures. In JSON the figures are numbers with\n"
         "the digits shown here, null in a failed row.\n"
         "\n"
         "Exit status: 0 all rows computed, 1 a row failed, 2 a file could not be\n"
         "read or the command line is invalid.\n";
}

}  // namespace tarsevo::cli
