// A row's texts against the window's own path through the core: the sequence
// field's text, AnalyzeSequence, CalculateProperties with the field texts,
// the conversions, MakeResultTexts and the OD field. Random oligos under
// several settings, with the calculator's kept figures reused across them,
// and the documented failures.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "cli/rows/window_rows.h"
#include "cli_test_support.h"
#include "core/oligo_row.h"
#include "core/sequence_text.h"
#include "testkit/test_names.h"

namespace tarsevo::cli {
namespace {

// The 17 columns of a calculator's row for one line.
std::vector<std::string> CalculatorRow(RowCalculator& calculator, std::string_view name, std::string_view line,
                                       bool phosphate5, bool phosphate3) {
  // MakeFieldText gets a non-const pointer, so it works on a copy and the caller's line stays as
  // it was. The copy has to live until the return, because field is a view and may point into it.
  std::string text(line);
  const std::string_view field = MakeFieldText(text.data(), text.size());
  const OligoRow row = calculator.Compute(field, phosphate5, phosphate3);
  const RowTexts fields = RowFields(name, field, row);
  return std::vector<std::string>(fields.begin(), fields.end());
}

struct SettingsCase {
  const char* name;
  std::vector<std::string> args;
};
// GoogleTest finds this overload by the argument's type and prints a failing case by its name
// instead of dumping the struct's bytes.
void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }

class EveryColumn : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(EveryColumn, EqualsTheWindowsTexts) {
  const RowsOptions options = ParseRowsOptions(GetParam().args);
  // One calculator serves all the oligos of a setting, so a figure kept from an earlier line and
  // wrongly reused shows up as a difference from WindowRow.
  RowCalculator calculator(MakeRowSettings(options));
  // The seed is fixed and the standard defines this generator's output, so a failing line comes up
  // again at the same step of the next run.
  std::mt19937_64 random(7);
  // Mostly bases, sometimes lower case, a foreign letter or a blank, so that
  // inner characters and stripped tails both occur.
  const std::string alphabet = "ACGTACGTACGTACGTacgtNX -";
  constexpr int kOligos = 20000;
  for (int i = 0; i < kOligos; ++i) {
    // Lengths run from 0 to 60. About one line in 61 is empty, so error rows are compared here as
    // well as figures.
    const auto length = static_cast<std::size_t>(random() % 61);
    std::string line;
    for (std::size_t k = 0; k < length; ++k) line += alphabet[random() % alphabet.size()];
    const bool p5 = random() % 2 == 0;
    const bool p3 = random() % 2 == 0;
    // ASSERT stops at the first difference instead of reporting up to 20000 of them. The message
    // quotes the line because a trailing blank would not show otherwise.
    ASSERT_EQ(CalculatorRow(calculator, "n", line, p5, p3), testkit::WindowRow("n", line, p5, p3, options))
        << "line '" << line << "' 5'=" << p5 << " 3'=" << p3;
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Settings, EveryColumn,
                         ::testing::Values(SettingsCase{"Defaults", {}},
                                           SettingsCase{"OtherSaltAndOd", {"--na", "137.5", "--od", "0.35"}},
                                           SettingsCase{"NegativeOd", {"--od", "-2"}},
                                           SettingsCase{"FromPmolPerUl", {"--pmol-ul", "4.62963"}},
                                           SettingsCase{"FromUgPerMl", {"--ug-ml", "28.2361"}},
                                           SettingsCase{"TinySalt", {"--na", "1e-5", "--od", "1e-30"}}),
                         testkit::ByName());
// clang-format on

struct RowCase {
  const char* name;
  std::vector<std::string> args;
  std::string line;
  bool phosphate5;
  bool phosphate3;
  std::vector<std::string> columns;  // the expected row
};
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class DocumentedRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(DocumentedRows, ShowTheWindowsFiguresOrItsErrorBox) {
  const RowCase& c = GetParam();
  const RowsOptions options = ParseRowsOptions(c.args);
  RowCalculator calculator(MakeRowSettings(options));
  // Both paths are held to the written figures, not only to each other, so a mistake that they
  // share still fails.
  EXPECT_EQ(CalculatorRow(calculator, "n", c.line, c.phosphate5, c.phosphate3), c.columns);
  EXPECT_EQ(testkit::WindowRow("n", c.line, c.phosphate5, c.phosphate3, options), c.columns);
}

std::vector<std::string> Failed(const std::string& sequence, const std::string& error) {
  // A failed row keeps its name, its sequence and the error in the last column; the 14 columns
  // between stay empty. The sequence to pass is the field's text, not the input line: for "xyz  "
  // it is empty.
  std::vector<std::string> row(17);
  row[0] = "n";
  row[1] = sequence;
  row[16] = error;
  return row;
}

// Twenty letters, five of each base, which gives the 20, 5, 5, 5, 5 and 50 in its rows. The last
// figures check each other: 4.6296 pmol/ul at a weight of 6099 is 4.6296 * 6.099 = 28.236 ug/ml,
// so entering 4.62963 through --pmol-ul leads back to an OD of 1. Raising the salt to 1000 moves
// one column only, from 55 to 77.
const std::string kAcgt5 = "ACGTACGTACGTACGTACGT";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, DocumentedRows,
    ::testing::Values(
        RowCase{"AcgtRepeatsBothFlagsOff", {}, kAcgt5, false, false,
                {"n", kAcgt5, "20", "5", "5", "5", "5", "50", "6099", "52", "55", "1", "4.6296", "28.236",
                 "TGCATGCATGCATGCATGCA", "ACGTACGTACGTACGTACGT", ""}},
        RowCase{"OneMolarSalt", {"--na", "1000"}, kAcgt5, false, false,
                {"n", kAcgt5, "20", "5", "5", "5", "5", "50", "6099", "52", "77", "1", "4.6296", "28.236",
                 "TGCATGCATGCATGCATGCA", "ACGTACGTACGTACGTACGT", ""}},
        RowCase{"DecimalTieStoredAbove", {}, "AAAAAAACC", false, true,
                {"n", "AAAAAAACC", "9", "7", "2", "0", "0", "22.2", "2770.83", "22", "13", "1", "8.1699", "22.638",
                 "TTTTTTTGG", "GGTTTTTTT", ""}},
        RowCase{"InnerCharacterCounts", {}, "acxgt", false, true,
                {"n", "ACXGT", "5", "1", "1", "1", "1", "40", "1235.8", "12", "-24", "1", "23.148", "28.606",
                 "TGCA", "ACGT", ""}},
        RowCase{"FromPmolPerUl", {"--pmol-ul", "4.62963"}, kAcgt5, false, false,
                {"n", kAcgt5, "20", "5", "5", "5", "5", "50", "6099", "52", "55", "1", "4.6296", "28.236",
                 "TGCATGCATGCATGCATGCA", "ACGTACGTACGTACGTACGT", ""}},
        RowCase{"EmptySequence", {}, "", false, true, Failed("", "Invalid floating point operation.")},
        RowCase{"NoBaseAtAll", {}, "xyz  ", false, true, Failed("", "Invalid floating point operation.")},
        RowCase{"ZeroSalt", {"--na", "0"}, "ACGT", false, true, Failed("ACGT", "Floating point division by zero.")},
        RowCase{"TinySaltStoredAsZero", {"--na", "1e-40"}, "ACGT", false, true,
                Failed("ACGT", "Floating point division by zero.")},
        RowCase{"NegativeSalt", {"--na", "-5"}, "ACGT", false, true,
                Failed("ACGT", "Invalid floating point operation.")},
        RowCase{"SaltTooLargeToStore", {"--na", "1e39"}, "ACGT", false, true,
                Failed("ACGT", "Floating point overflow.")},
        RowCase{"OdTooLargeToStore", {"--od", "1e39"}, "ACGT", false, true,
                Failed("ACGT", "Floating point overflow.")},
        RowCase{"ConcentrationTooLarge", {"--od", "1e37"}, "ACGT", false, true,
                Failed("ACGT", "Floating point overflow.")},
        RowCase{"ConversionTooLarge", {"--ug-ml", "1e38"}, "C", false, false,
                Failed("C", "Floating point overflow.")}),
    testkit::ByName());
// clang-format on

TEST(RowCalculator, KeptFiguresNeverLeakIntoAnotherRow) {
  // The same counts and length with different molecular weights (flags), and
  // the same weight class with different lengths, alternating.
  const RowsOptions options;
  RowCalculator calculator(MakeRowSettings(options));
  const std::vector<std::string> lines = {"ACGT", "TGCA", "ACGTN", "ACXGT", "ACGT", "AC GT", "acgt"};
  // From the second round on, every line meets a calculator that has already seen all the others.
  for (int round = 0; round < 3; ++round) {
    for (const std::string& line : lines) {
      // Exactly one flag is set each time, so two rows in succession share the line and differ
      // only in which end carries the phosphate.
      for (const bool p5 : {false, true}) {
        EXPECT_EQ(CalculatorRow(calculator, "n", line, p5, !p5), testkit::WindowRow("n", line, p5, !p5, options))
            << line;
      }
    }
  }
}

TEST(MakeFieldText, IsTheSequenceFieldsText) {
  // The list covers a tail of blank and carriage return, an inner foreign letter, foreign letters
  // alone, an empty line, leading blanks, and bytes above 0x7F, which are negative where char is
  // signed.
  for (const std::string line : {"acgtn \r", "acxgt", "xyz", "", "ACGT", "a\xE9t\xFF", "  acgt"}) {
    // The function gets the copy, so SequenceFieldText below still reads the untouched line.
    std::string text = line;
    EXPECT_EQ(MakeFieldText(text.data(), text.size()), SequenceFieldText(line)) << line;
  }
}

}  // namespace
}  // namespace tarsevo::cli
