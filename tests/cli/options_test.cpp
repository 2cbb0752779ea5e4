// The command line: what each form sets, and which lines are usage errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/rows/rows_options.h"
#include "core/number_text.h"
#include "core/oligo_row.h"
#include "testkit/test_names.h"

namespace tarsevo::cli {
namespace {

// The options a command line gives, written out so rows compare as texts.
std::string Describe(const RowsOptions& o) {
  // Each file name gets its own brackets, so names split or joined wrongly differ in the text: the
  // files b.txt and - read [b.txt][-], while a single file "b.txt -" would read [b.txt -].
  std::string files;
  for (const std::string& f : o.table.files) files += "[" + f + "]";
  // The last arm takes whatever is not named before it, here and in the two chains below. A new
  // enumerator would be printed as ug, json or crd until it gets an arm of its own.
  const char* conversion = o.conversion == Conversion::kNone            ? "none"
                           : o.conversion == Conversion::kFromPmolPerUl ? "pmol"
                                                                        : "ug";
  const char* format = o.table.format == OutputFormat::kTsv   ? "tsv"
                       : o.table.format == OutputFormat::kCsv ? "csv"
                                                              : "json";
  const char* type = o.table.inputType == InputType::kByName         ? "name"
                     : o.table.inputType == InputType::kList         ? "list"
                     : o.table.inputType == InputType::kSequenceFile ? "olg"
                                                                     : "crd";
  // The salt, OD and conversion values are printed as the texts that were given, not as numbers,
  // so 1e39 and the blanks in " 2 " can be checked as they came. The words help and version appear
  // only when set, which lets kDefaults end at files= and serve as the start of longer
  // expectations.
  return "na=" + o.naText + " od=" + o.odText + " 5p=" + (o.phosphate5 ? "1" : "0") +
         " 3p=" + (o.phosphate3 ? "1" : "0") + " conv=" + conversion + ":" + o.conversionText + " format=" + format +
         " type=" + type + " files=" + files + (o.table.help ? " help" : "") + (o.table.version ? " version" : "");
}

struct ParseCase {
  const char* name;
  std::vector<std::string> args;
  std::string expected;  // Describe() of the result, or "usage: <part of the message>"
};
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseOptionsTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseOptionsTable, GivesTheOptionsOrAUsageError) {
  const ParseCase& c = GetParam();
  std::string got;
  // Both calls stand in the try block, so a number text is refused as a usage error whether
  // parsing or the conversion to settings finds it. The settings themselves are dropped. An
  // exception of another type leaves the test body and fails the test.
  try {
    const RowsOptions options = ParseRowsOptions(c.args);
    MakeRowSettings(options);
    got = Describe(options);
  } catch (const UsageError& e) {
    got = std::string("usage: ") + e.what();
  }
  // An expected error gives only a part of the message, taken after the 7 characters of "usage: ".
  // So "usage: cannot be used together" passes wherever these words stand in the message, while a
  // described result has to match in full.
  if (c.expected.starts_with("usage: ")) {
    // Tells a line that was wrongly accepted from one that was refused with other words.
    EXPECT_TRUE(got.starts_with("usage: ")) << got;
    EXPECT_NE(got.find(c.expected.substr(7)), std::string::npos) << got;
  } else {
    EXPECT_EQ(got, c.expected);
  }
}

// What an empty command line gives. Cases that only add files, help or version append to it, and
// LastSwitchWins must come back to it after turning each flag over and back. It is a plain
// pointer, so it has to be wrapped in std::string before + can join text to it.
constexpr const char* kDefaults = "na=50 od=1 5p=0 3p=1 conv=none: format=tsv type=name files=";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ParseOptionsTable,
    ::testing::Values(
        ParseCase{"Nothing", {}, kDefaults},
        ParseCase{"FilesInOrder", {"b.txt", "-", "a.olg"}, std::string(kDefaults) + "[b.txt][-][a.olg]"},
        ParseCase{"ValuesAsNextArgument",
                  {"--na", "100", "--od", "2.5", "x"},
                  "na=100 od=2.5 5p=0 3p=1 conv=none: format=tsv type=name files=[x]"},
        ParseCase{"ValuesAfterEquals",
                  {"--na=100", "--od=.5", "--format=json", "--type=crd"},
                  "na=100 od=.5 5p=0 3p=1 conv=none: format=json type=crd files="},
        ParseCase{"NegativeValueIsTakenAsValue", {"--na", "-5"},
                  "na=-5 od=1 5p=0 3p=1 conv=none: format=tsv type=name files="},
        ParseCase{"BlanksInValueKept", {"--od", " 2 "},
                  "na=50 od= 2  5p=0 3p=1 conv=none: format=tsv type=name files="},
        ParseCase{"TooLargeToStoreIsAccepted", {"--na", "1e39"},
                  "na=1e39 od=1 5p=0 3p=1 conv=none: format=tsv type=name files="},
        ParseCase{"Phosphates", {"--5p", "--no-3p"}, "na=50 od=1 5p=1 3p=0 conv=none: format=tsv type=name files="},
        ParseCase{"LastSwitchWins", {"--5p", "--no-5p", "--no-3p", "--3p"}, kDefaults},
        ParseCase{"PmolPerUl", {"--pmol-ul", "4.6"},
                  "na=50 od=1 5p=0 3p=1 conv=pmol:4.6 format=tsv type=name files="},
        ParseCase{"UgPerMl", {"--ug-ml=28"}, "na=50 od=1 5p=0 3p=1 conv=ug:28 format=tsv type=name files="},
        ParseCase{"Csv", {"--format", "csv"}, "na=50 od=1 5p=0 3p=1 conv=none: format=csv type=name files="},
        ParseCase{"TypeList", {"--type", "list"}, "na=50 od=1 5p=0 3p=1 conv=none: format=tsv type=list files="},
        ParseCase{"TypeOlg", {"--type", "olg"}, "na=50 od=1 5p=0 3p=1 conv=none: format=tsv type=olg files="},
        ParseCase{"DoubleDashEndsOptions", {"--", "--na", "-"}, std::string(kDefaults) + "[--na][-]"},
        ParseCase{"Help", {"--help"}, std::string(kDefaults) + " help"},
        ParseCase{"Version", {"--version"}, std::string(kDefaults) + " version"},
        ParseCase{"UnknownLong", {"--nah", "1"}, "usage: unknown option '--nah'"},
        ParseCase{"UnknownShort", {"-x"}, "usage: unknown option '-x'"},
        ParseCase{"MissingValue", {"--na"}, "usage: option '--na' needs a value"},
        ParseCase{"ValueForSwitch", {"--5p=1"}, "usage: option '--5p' takes no value"},
        ParseCase{"UnknownFormat", {"--format", "xml"}, "usage: invalid value 'xml' for --format"},
        ParseCase{"FormatCaseMatters", {"--format", "TSV"}, "usage: invalid value 'TSV' for --format"},
        ParseCase{"UnknownType", {"--type", "fasta"}, "usage: invalid value 'fasta' for --type"},
        ParseCase{"BothConversions", {"--pmol-ul", "1", "--ug-ml", "2"}, "usage: cannot be used together"},
        ParseCase{"NaNotANumber", {"--na", "5,0"}, "usage: --na: '5,0' is not a valid floating point value."},
        ParseCase{"NaEmpty", {"--na="}, "usage: --na: '' is not a valid floating point value."},
        ParseCase{"OdNotANumber", {"--od", "one"}, "usage: --od: 'one' is not a valid floating point value."},
        ParseCase{"OdWithTab", {"--od", "\t1"}, "usage: --od: '\t1' is not a valid floating point value."},
        ParseCase{"PmolNotANumber", {"--pmol-ul", "x"}, "usage: --pmol-ul: 'x' is not a valid"},
        ParseCase{"UgNotANumber", {"--ug-ml", "1e5000"}, "usage: --ug-ml: '1e5000' is not a valid"}),
    testkit::ByName());
// clang-format on

TEST(RowSettings, ConvertsTheTextsByTheWindowsRules) {
  // The texts are set directly, without the parser, so this checks the conversion alone.
  RowsOptions options;
  options.naText = " 1e3 ";
  options.odText = "-.5";
  const RowSettings settings = MakeRowSettings(options);
  // There is no tolerance: a text with an exponent and blanks around it must give the same value
  // as a plain 1000, and -.5 without its leading zero the same as -0.5.
  EXPECT_EQ(settings.naConc, TextToReal("1000", '.'));
  EXPECT_EQ(settings.od, TextToReal("-0.5", '.'));
}

}  // namespace
}  // namespace tarsevo::cli
