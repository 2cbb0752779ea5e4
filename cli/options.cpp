#include "cli/options.h"

#include <optional>

#ifndef TARSEVO_VERSION
#define TARSEVO_VERSION "unknown"
#endif

namespace tarsevo::cli {
namespace {

constexpr std::string_view kOptionPrefix = "--";
constexpr char kValueSeparator = '=';

// "--na=5" -> {"--na", "5"}; "--na" -> {"--na", none}; "-x" -> {"-x", none}.
struct SplitArgument {
  std::string_view name;
  std::optional<std::string_view> value;
};

SplitArgument Split(std::string_view arg) {
  if (arg.starts_with(kOptionPrefix)) {
    const std::size_t eq = arg.find(kValueSeparator);
    if (eq != std::string_view::npos) return {arg.substr(0, eq), arg.substr(eq + 1)};
  }
  return {arg, std::nullopt};
}

// True for an argument that names an option rather than a file: "-x", "--na";
// not "-" (standard input) nor "a.txt".
bool LooksLikeOption(std::string_view arg) { return arg.size() > 1 && arg.front() == '-'; }

OutputFormat ParseFormat(std::string_view value) {
  if (value == "tsv") return OutputFormat::Tsv;
  if (value == "csv") return OutputFormat::Csv;
  if (value == "json") return OutputFormat::Json;
  throw UsageError("invalid value '" + std::string(value) + "' for --format (tsv, csv or json)");
}

InputType ParseType(std::string_view value) {
  if (value == "list") return InputType::List;
  if (value == "olg") return InputType::SequenceFile;
  if (value == "crd") return InputType::KestranFile;
  throw UsageError("invalid value '" + std::string(value) + "' for --type (list, olg or crd)");
}

// Walks the arguments once, keeping the position of the next one.
class ArgumentParser {
 public:
  explicit ArgumentParser(const std::vector<std::string>& args) : args_(args) {}

  Options Parse() {
    Options options;
    bool optionsEnded = false;
    bool pmolGiven = false;
    bool ugGiven = false;
    while (next_ < args_.size()) {
      const std::string_view arg = args_[next_++];
      if (optionsEnded || !LooksLikeOption(arg)) {
        options.files.emplace_back(arg);
        continue;
      }
      if (arg == kOptionPrefix) {
        optionsEnded = true;
        continue;
      }
      const SplitArgument split = Split(arg);
      const std::string_view name = split.name;
      if (name == "--na") {
        options.naText = Value(split);
      } else if (name == "--od") {
        options.odText = Value(split);
      } else if (name == "--pmol-ul") {
        options.conversion = Conversion::FromPmolPerUl;
        options.conversionText = Value(split);
        pmolGiven = true;
      } else if (name == "--ug-ml") {
        options.conversion = Conversion::FromUgPerMl;
        options.conversionText = Value(split);
        ugGiven = true;
      } else if (name == "--format") {
        options.format = ParseFormat(Value(split));
      } else if (name == "--type") {
        options.inputType = ParseType(Value(split));
      } else if (name == "--5p" || name == "--no-5p") {
        NoValue(split);
        options.phosph5 = name == "--5p";
      } else if (name == "--3p" || name == "--no-3p") {
        NoValue(split);
        options.phosph3 = name == "--3p";
      } else if (name == "--help") {
        NoValue(split);
        options.help = true;
      } else if (name == "--version") {
        NoValue(split);
        options.version = true;
      } else {
        throw UsageError("unknown option '" + std::string(name) + "'");
      }
    }
    if (pmolGiven && ugGiven) throw UsageError("--pmol-ul and --ug-ml cannot be used together");
    return options;
  }

 private:
  // The option's value: after "=", else the next argument, whatever it
  // starts with ("--na -5" gives "-5").
  std::string Value(const SplitArgument& split) {
    if (split.value) return std::string(*split.value);
    if (next_ == args_.size()) throw UsageError("option '" + std::string(split.name) + "' needs a value");
    return args_[next_++];
  }

  static void NoValue(const SplitArgument& split) {
    if (split.value) throw UsageError("option '" + std::string(split.name) + "' takes no value");
  }

  const std::vector<std::string>& args_;
  std::size_t next_ = 0;
};

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) { return ArgumentParser(args).Parse(); }

std::string HelpText() {
  return "Usage: tarsevo-cli [OPTIONS] [FILE...]\n"
         "Computes the figures of the Tarsevo window for every oligo of the FILEs\n"
         "(standard input when there is none or the name is '-').\n"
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
         "message in 'error' and empty figures.\n"
         "\n"
         "Exit status: 0 all rows computed, 1 a row failed, 2 a file could not be\n"
         "read or the command line is invalid.\n";
}

std::string VersionText() { return std::string("tarsevo-cli ") + TARSEVO_VERSION + "\n"; }

}  // namespace tarsevo::cli
