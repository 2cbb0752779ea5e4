// The whole command in process: input forms, sequence and KESTRAN files,
// options, error rows, unreadable files and exit statuses. Every row of the
// output is checked column by column against what the window shows for that
// oligo (testkit::WindowRow).
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "batch/error_text.h"
#include "cli/command.h"
#include "cli/rows/rows_options.h"
#include "cli/rows/window_rows.h"
#include "cli/structure/structure_options.h"
#include "cli/thermo/thermo_options.h"
#include "cli_test_support.h"
#include "files/file_error.h"
#include "testkit/test_names.h"

namespace tarsevo::cli {
namespace {

// An oligo the output must hold: its name, the line it was read from, and the
// phosphate flags it was computed with.
struct ExpectedOligo {
  std::string name;
  std::string line;
  bool phosphate5 = false;
  bool phosphate3 = true;
};

using RowsCase = testkit::CommandCase<testkit::TableOutcome<RowsOptions, ExpectedOligo>>;

class Command : public ::testing::TestWithParam<RowsCase> {};

TEST_P(Command, WritesTheWindowsRowsAndItsStatus) {
  const RowsOptions options = ParseRowsOptions(GetParam().args);
  testkit::ExpectTable(GetParam(), {{}, "", {kWindowColumns.begin(), kWindowColumns.end()}},
                       [&options](const RowsOptions&, const ExpectedOligo& e) {
                         return testkit::WindowRow(e.name, e.line, e.phosphate5, e.phosphate3, options);
                       });
}

const std::string kOlg = "acgtacgtacgtACGTGGG\r\n1\r\n0\r\n";  // 5' on, 3' off
const std::string kCrd = "ggcATT  \r\n1\r\n1\r\n";             // the flags are not read

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, Command,
    ::testing::Values(
        RowsCase{"OnePerLineFromStandardInput", {}, "ACGT\nacgtn\n", {{}, 0,
                    {{"1", "ACGT"}, {"2", "acgtn"}}, ""}},
        RowsCase{"DashIsStandardInput", {"-"}, "GGCC", {{}, 0, {{"1", "GGCC"}}, ""}},
        RowsCase{"NamesAndPositions", {}, "x\tGGCC\n\tAC\nTT\n", {{}, 0,
                    {{"x", "GGCC"}, {"2", "AC"}, {"3", "TT"}}, ""}},
        RowsCase{"SkippedLinesDoNotCount", {}, "# list\n\nAC\n  \n#\tx\nGT\r\n", {{}, 0,
                    {{"1", "AC"}, {"2", "GT"}}, ""}},
        RowsCase{"Fasta", {}, ">a one\r\nAC\r\ngt\r\n\r\n>b\nTTTT\nCC\n", {{}, 0,
                    {{"a one", "ACgt"}, {"b", "TTTTCC"}}, ""}},
        RowsCase{"FastaRecordWithoutSequence", {}, ">a\n>b\nAC\n", {{}, 1, {{"a", ""}, {"b", "AC"}}, ""}},
        RowsCase{"InnerCharactersStayTrailingOnesGo", {}, "ACXGT\nACGT nn\n", {{}, 0,
                    {{"1", "ACXGT"}, {"2", "ACGT"}},
                    "tarsevo-cli: oligo 1: 'X' is no base (A, C, G, T); the window counts it in the length only\n"}},
        RowsCase{"QuietLeavesOutTheWarnings", {"--quiet"}, "AnNCXGT\n", {{}, 0, {{"1", "AnNCXGT"}}, ""}},
        RowsCase{"WarningsNameTheBytes", {}, "p\tAnN C\xE9GT\n", {{}, 0, {{"p", "AnN C\xE9GT"}},
                    "tarsevo-cli: oligo p: 'N', ' ' and byte 0xC9 are no bases (A, C, G, T); the window counts them "
                    "in the length only\n"}},
        RowsCase{"SequenceWithoutBasesFails", {}, "NN\nAC\n", {{}, 1, {{"1", "NN"}, {"2", "AC"}}, ""}},
        RowsCase{"EmptyInput", {}, "", {{}, 0, {}, "tarsevo-cli: no oligo in the input\n"}},
        RowsCase{"TableReadByItsHeader", {}, "\xEF\xBB\xBFseq\tid\r\nacgt\tx\r\n\"GG\tCC\"\t\r\n", {{}, 0,
                    {{"x", "acgt"}, {"2", "GG\tCC"}},
                    "tarsevo-cli: oligo 2: byte 0x09 is no base (A, C, G, T); the window counts it in the length "
                    "only\n"}},
        RowsCase{"SequenceOnTheCommandLine", {"--seq", "ACGTACGTACGTACGTACGT"}, "", {{}, 0,
                    {{"1", "ACGTACGTACGTACGTACGT"}}, ""}},
        RowsCase{"Phosphates", {"--5p", "--no-3p"}, "ACGT\n", {{}, 0, {{"1", "ACGT", true, false}}, ""}},
        RowsCase{"SaltAndOd", {"--na", "137", "--od=0.25"}, "ACGTTGCAACGTTGCA\n", {{}, 0,
                    {{"1", "ACGTTGCAACGTTGCA"}}, ""}},
        RowsCase{"FromPmolPerUl", {"--pmol-ul", "2.5"}, "ACGT\n", {{}, 0, {{"1", "ACGT"}}, ""}},
        RowsCase{"FromUgPerMl", {"--ug-ml", "10"}, "ACGT\n", {{}, 0, {{"1", "ACGT"}}, ""}},
        RowsCase{"ZeroSaltFailsEveryRow", {"--na", "0"}, "AC\nGT\n", {{}, 1, {{"1", "AC"}, {"2", "GT"}}, ""}},
        RowsCase{"OverflowFailsTheRow", {"--od", "1e39"}, "AC\n", {{}, 1, {{"1", "AC"}}, ""}},
        RowsCase{"SequenceFile", {"@s.olg"}, "", {{}, 0,
                    {{"s.olg", "acgtacgtacgtACGTGGG", true, false}}, ""}, {{"s.olg", kOlg}}},
        RowsCase{"SequenceFileFlagsOverrideOptions", {"--no-5p", "--3p", "@S.OLG"}, "", {{}, 0,
                    {{"S.OLG", "acgtacgtacgtACGTGGG", true, false}}, ""}, {{"S.OLG", kOlg}}},
        RowsCase{"KestranFileTakesFlagsFromOptions", {"--5p", "@k.Crd"}, "", {{}, 0,
                    {{"k.Crd", "ggcATT", true, true}}, ""}, {{"k.Crd", kCrd}}},
        RowsCase{"SequenceFileFlagRules", {"@f.olg"}, "", {{}, 0,
                    {{"f.olg", "AC", true, false}}, ""}, {{"f.olg", "AC\r\n\r\n +01 x\r\n$0\r\n"}}},
        RowsCase{"EmptySequenceFile", {"@e.olg"}, "", {{}, 1, {{"e.olg", "", false, false}}, ""}, {{"e.olg", ""}}},
        RowsCase{"SequenceFileWithTextFlag", {"@bad.olg", "@ok.txt"}, "", {{},
                    2, {{"1", "GG"}}, "tarsevo-cli: @bad.olg: Invalid numeric input\n"}, {{"bad.olg", "AC\r\nyes\r\n"}, {"ok.txt", "GG"}}},
        RowsCase{"ForcedSequenceType", {"--type", "olg", "@s.txt"}, "", {{}, 0,
                    {{"s.txt", "GGCC", true, true}}, ""}, {{"s.txt", "GGCC\r\n1\r\n1\r\n"}}},
        RowsCase{"ForcedListType", {"--type", "list", "@l.olg"}, "", {{}, 1,
                    {{"1", "GGCC"}, {"2", "1"}, {"3", "1"}}, ""}, {{"l.olg", "GGCC\r\n1\r\n1\r\n"}}},
        RowsCase{"SequenceFileOnStandardInput", {"--type", "olg"}, "AC\r\n1\r\n1\r\n", {{}, 0,
                    {{"-", "AC", true, true}}, ""}},
        RowsCase{"KestranFileOnStandardInput", {"--type", "crd", "-"}, "AC\r\n0\r\n0\r\n", {{}, 0,
                    {{"-", "AC", false, true}}, ""}},
        RowsCase{"FilesInOrderPositionsPerFile", {"@a.txt", "-", "@b.txt"}, "TT\n", {{}, 0,
                    {{"1", "AA"}, {"2", "CC"}, {"1", "TT"}, {"1", "GG"}}, ""},
                    {{"a.txt", "AA\nCC\n"}, {"b.txt", "GG\n"}}},
        RowsCase{"MissingFileOthersGoOn", {"@a.txt", "@missing.txt", "@nofolder/x.olg", "@b.crd"}, "", {{}, 2, {{"1", "AA"}, {"b.crd", "CC"}},
                    "tarsevo-cli: @missing.txt: File not found\n"
                    "tarsevo-cli: @nofolder/x.olg: Invalid filename\n"},
                    {{"a.txt", "AA\n"}, {"b.crd", "CC"}}},
        RowsCase{"FileErrorOutranksRowError", {"@missing.txt", "-"}, "x\t\n", {{}, 2, {{"x", ""}},
                    "tarsevo-cli: @missing.txt: File not found\n"}}),
    testkit::ByName());
// clang-format on

// The exact bytes of standard output.
using FormatCase = testkit::CommandCase<std::string>;

class OutputFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(OutputFormats, WriteTheExactBytes) {
  const testkit::CommandRun outcome = testkit::RunInProcess(GetParam().args, GetParam().input);
  EXPECT_EQ(outcome.out, GetParam().expected);
}

const std::string kTsvHeader =
    "name\tsequence\tlength\tA\tC\tG\tT\tgc_percent\tmol_weight\tbasic_tm\tsalt_tm\tod\tpmol_per_ul\tug_per_ml\t"
    "complement_3to5\tcomplement_5to3\terror\n";
// The window's rows in JSON: the conditions (the fields' texts as typed),
// then the rows.
const std::string kJsonStart =
    "{\"conditions\":{\"command\":\"window\",\"na_mm\":\"50\",\"od_per_ml\":\"1\",\"phosphate_5\":false,"
    "\"phosphate_3\":true,\"conversion\":\"none\"},\"rows\":[";
const std::string kCsvHeader =
    "name,sequence,length,A,C,G,T,gc_percent,mol_weight,basic_tm,salt_tm,od,pmol_per_ul,ug_per_ml,"
    "complement_3to5,complement_5to3,error\r\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Formats, OutputFormats,
    ::testing::Values(
        FormatCase{"TsvHeaderOnly", {}, "", kTsvHeader},
        FormatCase{"TsvEscapes", {}, "a\\b c\xE9\tACGT\n\tnn\n",
                   kTsvHeader + "a\\\\b c\xE9\tACGT\t4\t1\t1\t1\t1\t50\t1235.8\t12\t-45\t1\t23.148\t28.606\tTGCA\tACGT\t\n"
                                "2\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\tInvalid floating point operation.\n"},
        FormatCase{"TsvNameWithCarriageReturn", {}, ">a\rb\nAC\n",
                   kTsvHeader + "a\\rb\tAC\t2\t1\t1\t0\t0\t50\t602.39\t6\t-1.7E2\t1\t44.053\t26.537\tTG\tGT\t\n"},
        FormatCase{"CsvQuotes", {"--format", "csv"}, "\"a\",b\tACGT\n",
                   kCsvHeader + "\"\"\"a\"\",b\",ACGT,4,1,1,1,1,50,1235.8,12,-45,1,23.148,28.606,TGCA,ACGT,\r\n"},
        FormatCase{"JsonEmpty", {"--format", "json"}, "", kJsonStart + "\n]}\n"},
        FormatCase{"JsonConditionsOfAConversion", {"--format", "json", "--na", " 1e2", "--5p", "--no-3p",
                   "--ug-ml", "10"}, "",
                   "{\"conditions\":{\"command\":\"window\",\"na_mm\":\" 1e2\",\"od_per_ml\":\"1\","
                   "\"phosphate_5\":true,\"phosphate_3\":false,\"conversion\":\"ug_per_ml\","
                   "\"conversion_value\":\"10\"},\"rows\":[\n]}\n"},
        FormatCase{"JsonFiguresKeepTheWindowsDigits", {"--format", "json"}, "AC\n",
                   kJsonStart + "\n{\"name\":\"1\",\"sequence\":\"AC\",\"length\":2,\"A\":1,\"C\":1,\"G\":0,\"T\":0,"
                   "\"gc_percent\":50,\"mol_weight\":602.39,\"basic_tm\":6,\"salt_tm\":-1.7E2,\"od\":1,"
                   "\"pmol_per_ul\":44.053,\"ug_per_ml\":26.537,\"complement_3to5\":\"TG\",\"complement_5to3\":\"GT\","
                   "\"error\":\"\"}\n]}\n"},
        FormatCase{"JsonRows", {"--format", "json"}, "\xE9\"\tACGT\nN\n",
                   kJsonStart + "\n{\"name\":\"\xC3\xA9\\\"\",\"sequence\":\"ACGT\",\"length\":4,\"A\":1,\"C\":1,"
                   "\"G\":1,\"T\":1,\"gc_percent\":50,\"mol_weight\":1235.8,\"basic_tm\":12,"
                   "\"salt_tm\":-45,\"od\":1,\"pmol_per_ul\":23.148,\"ug_per_ml\":28.606,"
                   "\"complement_3to5\":\"TGCA\",\"complement_5to3\":\"ACGT\",\"error\":\"\"},\n"
                   "{\"name\":\"2\",\"sequence\":\"\",\"length\":null,\"A\":null,\"C\":null,\"G\":null,\"T\":null,"
                   "\"gc_percent\":null,\"mol_weight\":null,\"basic_tm\":null,\"salt_tm\":null,\"od\":null,"
                   "\"pmol_per_ul\":null,\"ug_per_ml\":null,\"complement_3to5\":\"\",\"complement_5to3\":\"\","
                   "\"error\":\"Invalid floating point operation.\"}\n]}\n"}),
    testkit::ByName());
// clang-format on

// What a command line that is answered without reading its input gives.
struct Answer {
  int status;
  std::string out;     // exact standard output
  std::string errors;  // the first line of standard error
};
using UsageCase = testkit::CommandCase<Answer>;

class Usage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(Usage, AnswersWithoutReadingInput) {
  const Answer& answer = GetParam().expected;
  const testkit::CommandRun outcome = testkit::RunInProcess(GetParam().args, GetParam().input);
  EXPECT_EQ(outcome.status, answer.status);
  EXPECT_EQ(outcome.out, answer.out == "<help>" ? RowsHelpText() : answer.out);
  EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')), answer.errors);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    CommandLines, Usage,
    ::testing::Values(
        UsageCase{"Help", {"--help"}, "ACGT\n", { 0, "<help>", ""}},
        UsageCase{"HelpWinsOverFiles", {"missing.txt", "--help"}, "ACGT\n", { 0, "<help>", ""}},
        UsageCase{"Version", {"--version"}, "ACGT\n", { 0, VersionText(), ""}},
        UsageCase{"UnknownOption", {"--salt", "5"}, "ACGT\n", { 2, "", "tarsevo-cli: unknown option '--salt'"}},
        UsageCase{"BadNumber", {"--na", "fifty"}, "ACGT\n", { 2, "",
                  "tarsevo-cli: --na: 'fifty' is not a valid floating point value."}},
        UsageCase{"BadNumberBeforeMissingFile", {"missing.txt", "--od", "1,5"}, "ACGT\n", { 2, "",
                  "tarsevo-cli: --od: '1,5' is not a valid floating point value."}},
        UsageCase{"TwoConversions", {"--ug-ml", "1", "--pmol-ul", "1"}, "ACGT\n", { 2, "",
                  "tarsevo-cli: --pmol-ul and --ug-ml cannot be used together"}}),
    testkit::ByName());
// clang-format on

// A list with every kind of row, for the runs below.
std::string MixedList(int count) {
  std::mt19937_64 random(11);
  std::string list;
  for (int i = 0; i < count; ++i) {
    if (i % 97 == 0) list += "# comment\n";
    if (i % 89 == 0) list += "named " + std::to_string(i) + "\t";
    const auto length = random() % 40;
    for (std::uint64_t k = 0; k < length; ++k) list += "ACGTACGTn"[random() % 9];
    list += i % 5 == 0 ? "\r\n" : "\n";
  }
  return list;
}

TEST(CommandThreads, KeepTheInputOrderWhateverTheBatching) {
  const std::string list = MixedList(3000);
  for (const std::vector<std::string>& command : {std::vector<std::string>{}, std::vector<std::string>{"thermo"}}) {
    const testkit::CommandRun reference = testkit::RunInProcess(command, list, {.workerThreads = 1});
    EXPECT_EQ(reference.status, 1);  // some lines have no base, or too few
    for (const std::string format : {"tsv", "csv", "json"}) {
      std::vector<std::string> args = command;
      args.insert(args.end(), {"--format", format});
      const testkit::CommandRun single = testkit::RunInProcess(args, list, {.workerThreads = 1});
      for (const batch::RunLimits limits :
           {batch::RunLimits{.workerThreads = 4, .batchRows = 1, .batchBytes = 1, .inFlightBytes = 1},
            batch::RunLimits{.workerThreads = 3, .batchRows = 7, .batchBytes = 64, .inFlightBytes = 200},
            batch::RunLimits{.workerThreads = 2}}) {
        const testkit::CommandRun parallel = testkit::RunInProcess(args, list, limits);
        EXPECT_EQ(parallel.out, single.out) << format << " with " << limits.workerThreads << " threads";
        EXPECT_EQ(parallel.status, single.status);
      }
    }
  }
}

TEST(Command, TakesASequenceOfTenMegabytes) {
  std::string sequence;
  for (int i = 0; i < 2'500'000; ++i) sequence += "ACGT";
  const testkit::CommandRun outcome = testkit::RunInProcess({}, "big\t" + sequence + "\nAC\n");
  ASSERT_EQ(outcome.status, 0);
  const auto table = testkit::ParseTsv(outcome.out);
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[1][2], "10000000");
  EXPECT_EQ(table[1][3], "2500000");
  EXPECT_EQ(table[1][14].size(), 10'000'000u);
  EXPECT_EQ(table[1], testkit::WindowRow("big", sequence, false, true, RowsOptions()));
  EXPECT_EQ(table[2][0], "2");
}

// Standard output that takes `room` bytes, then fails as a full disk does.
class FullDisk final : public batch::ByteSink {
 public:
  explicit FullDisk(std::size_t room) : room_(room) {}
  void Write(std::string_view bytes) override {
    if (bytes.size() > room_) throw FileError(FileErrorKind::kIo, kNoSpace);
    room_ -= bytes.size();
  }
  void Flush() override {}
  static constexpr int kNoSpace = 28;

 private:
  std::size_t room_;
};

TEST(Command, SaysWhenHelpCannotBeWritten) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"thermo", "--help"}, {"dimer", "--version"}}) {
    batch::StringByteSource input("");
    FullDisk output(0);
    batch::StringByteSink errors;
    EXPECT_EQ(RunCommand(args, {input, output, errors}), batch::kExitInputError) << args.front();
    EXPECT_EQ(errors.Text(),
              "tarsevo-cli: standard output: " + batch::ErrorText(FileError(FileErrorKind::kIo, FullDisk::kNoSpace)) +
                  "\n");
  }
}

TEST(Command, StopsWhenTheOutputCannotBeWritten) {
  testkit::TempFolder folder;
  testkit::WriteBytes(folder / "a.txt", MixedList(20000));
  testkit::WriteBytes(folder / "b.txt", "AC\n");
  for (const std::size_t room : {std::size_t{0}, std::size_t{5000}}) {
    batch::StringByteSource input("");
    FullDisk output(room);
    batch::StringByteSink errors;
    const int status = RunCommand({"--quiet", (folder / "a.txt").string(), (folder / "b.txt").string()},
                                  {input, output, errors});
    EXPECT_EQ(status, batch::kExitInputError);
    // Reported once, as the output's failure, not as a failure of a file read,
    // its cause in words ("No space left on device (I/O error 28)" on Linux).
    EXPECT_EQ(errors.Text(),
              "tarsevo-cli: standard output: " + batch::ErrorText(FileError(FileErrorKind::kIo, FullDisk::kNoSpace)) +
                  "\n");
  }
}

}  // namespace
}  // namespace tarsevo::cli
