// The real tarsevo-cli program: standard input and output, standard error and
// the exit status, as a shell sees them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "cli/command.h"
#include "cli_test_support.h"
#include "testkit/test_names.h"

#ifndef TARSEVO_CLI_PROGRAM
#error "TARSEVO_CLI_PROGRAM must name the tarsevo-cli executable"
#endif

namespace tarsevo::cli {
namespace {

// Single-quoted for the shell: a'b -> 'a'\''b'.
std::string Quoted(const std::string& text) {
  std::string out = "'";
  // Nothing is special to the shell between single quotes except the closing quote, so only that
  // character is replaced. Both arms are std::string to give the conditional one type.
  for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

struct ProgramCase {
  const char* name;
  std::vector<std::string> args;  // "@x" stands for scratch file x
  // Given to the program as a redirected file and to the in-process run as a string.
  std::string input;
  // In the cases below, 0 is success, 1 means a row failed, and 2 means a usage error or a missing
  // file.
  int status;
  // A missing file still leaves the output of the other inputs or a header, while a usage error
  // must write nothing.
  bool outputEmpty;   // nothing at all on standard output
  std::string error;  // a part of standard error ("" when it must be empty)
};
void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.name; }

// The plain TESTs further down share this name but not this fixture. The parameterized cases run
// as Runs/Program, so GoogleTest does not see two fixture classes in one suite.
class Program : public ::testing::TestWithParam<ProgramCase> {};

// Runs each case twice, as a process through the shell and through RunInProcess with the same
// arguments and input. Both must give the expected status and the same bytes on standard output.
TEST_P(Program, BehavesAsTheCommandInProcess) {
  const ProgramCase& c = GetParam();
  testkit::TempFolder folder;
  testkit::WriteBytes(folder / "in.txt", c.input);
  // Written for every case, though only those naming "@a.olg" read it. Its lines end in CRLF.
  testkit::WriteBytes(folder / "a.olg", "ACGTTGCA\r\n1\r\n1\r\n");
  std::vector<std::string> args;
  std::string command = Quoted(TARSEVO_CLI_PROGRAM);
  for (const std::string& arg : c.args) {
    // Only a leading "@" is replaced, by the path in the scratch folder. The expanded list serves
    // both runs, so a path that shows up in the output is the same in each.
    args.push_back(arg.starts_with("@") ? (folder / arg.substr(1)).string() : arg);
    command += " " + Quoted(args.back());
  }
  // Standard input is redirected even when the input is empty, so the program meets the end of the
  // file instead of waiting on the terminal of the test run.
  command += " <" + Quoted((folder / "in.txt").string()) + " >" + Quoted((folder / "out").string()) + " 2>" +
             Quoted((folder / "err").string());

  const int raw = std::system(command.c_str());
  // std::system returns a wait status, not an exit code. WEXITSTATUS has a meaning only after a
  // normal exit, so the test stops here otherwise.
  ASSERT_TRUE(WIFEXITED(raw)) << command;
  const std::string out = testkit::ReadBytes(folder / "out");
  const std::string err = testkit::ReadBytes(folder / "err");

  EXPECT_EQ(WEXITSTATUS(raw), c.status);
  const testkit::CommandRun inProcess = testkit::RunInProcess(args, c.input);
  EXPECT_EQ(inProcess.status, c.status);
  EXPECT_EQ(out, inProcess.out);
  // Two runs that are both wrongly empty would agree with each other; this check catches that.
  EXPECT_EQ(out.empty(), c.outputEmpty);
  if (c.error.empty()) {
    EXPECT_EQ(err, "");
  } else {
    // Only a part is compared, because a message about a file contains the path of the scratch
    // folder, which differs from run to run.
    EXPECT_NE(err.find(c.error), std::string::npos) << err;
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Runs, Program,
    ::testing::Values(
        ProgramCase{"AllRowsComputed", {}, "ACGT\nx\tGGCCAATT\n", 0, false, ""},
        ProgramCase{"StandardInputAmongFiles", {"@a.olg", "-", "--format", "json"}, ">q\nACGT\n", 0, false, ""},
        ProgramCase{"ARowFailed", {"--format", "csv"}, "ACGT\nNNN\n", 1, false, ""},
        ProgramCase{"AFileIsMissing", {"-", "@missing.txt"}, "ACGT\n", 2, false, "missing.txt: File not found"},
        ProgramCase{"UsageErrorWritesNoOutput", {"--na", "x"}, "ACGT\n", 2, true,
                    "--na: 'x' is not a valid floating point value."},
        ProgramCase{"UnknownOption", {"--threads", "2"}, "ACGT\n", 2, true, "unknown option '--threads'"},
        ProgramCase{"Help", {"--help"}, "", 0, false, ""},
        ProgramCase{"ThermoRows", {"thermo", "--mg", "1.5", "-"}, "ACGTTGCA\nx\tGGNNCC\n", 0, false, ""},
        ProgramCase{"ThermoRowFailed", {"thermo", "--format", "json"}, "ACGT\nACGU\n", 1, false, ""},
        ProgramCase{"ThermoFileMissing", {"thermo", "@missing.txt", "@a.olg"}, "", 2, false,
                    "missing.txt: File not found"},
        ProgramCase{"ThermoUsageError", {"thermo", "--dna", "0"}, "ACGT\n", 2, true,
                    "tarsevo-cli thermo: --dna must be more than 0 (it is 0)"},
        ProgramCase{"ThermoHelp", {"thermo", "--help"}, "", 0, false, ""},
        ProgramCase{"StructureRows", {"structure", "--temp", "60", "-", "@a.olg"}, "h\tGCGCGCTTTTTGCGCGC\nAAAA\n", 0,
                    false, ""},
        ProgramCase{"StructureRowFailed", {"structure", "--format", "csv"}, "ACGT\nACGU\n", 1, false, ""},
        ProgramCase{"StructureUsageError", {"structure", "--maxloop", "31"}, "ACGT\n", 2, true,
                    "tarsevo-cli structure: --maxloop: '31' is not a whole number from 0 to 30"},
        ProgramCase{"StructureHelp", {"structure", "--help"}, "", 0, false, ""},
        ProgramCase{"DimerPairs", {"dimer", "--format", "json"}, "p\tACGTACGT\tGGCCAATT\nACGT\tACGT\n", 0, false,
                    ""},
        ProgramCase{"DimerLineOfOneField", {"dimer"}, "ACGT\n", 1, false, ""},
        ProgramCase{"DimerPanel", {"dimer", "--all", "--min-tm", "-20", "@a.olg", "-"}, "ACGTTGCA\nx\tGGCCAATT\n", 0,
                    false, ""},
        ProgramCase{"DimerFileMissing", {"dimer", "--all", "@missing.txt"}, "", 2, false,
                    "missing.txt: File not found"},
        ProgramCase{"DimerUsageError", {"dimer", "--min-tm"}, "", 2, true,
                    "tarsevo-cli dimer: option '--min-tm' needs a value"},
        ProgramCase{"DimerHelp", {"dimer", "--help"}, "", 0, false, ""}),
    testkit::ByName());
// clang-format on

// A list file named like the command is read when the name is not the first
// argument or is written as a path.
TEST(Program, ReadsAListFileNamedThermo) {
  testkit::TempFolder folder;
  testkit::WriteBytes(folder / "thermo", "x\tGGCC\n");
  // The reference run names the file by its full path, so the word "thermo" never stands alone as
  // its first argument.
  const std::string expected = testkit::RunInProcess({(folder / "thermo").string()}, "").out;
  // The strings go into the command line unquoted, so the shell splits "--na 50 thermo" into three
  // arguments.
  for (const std::string args : {"-- thermo", "./thermo", "--na 50 thermo"}) {
    // The directory changes only in the shell that std::system starts, not in the test process.
    // The program path is used after the cd, so it has to be valid from there, and "out" and "err"
    // land in the scratch folder.
    const std::string line =
        "cd " + Quoted(folder.path().string()) + " && " + Quoted(TARSEVO_CLI_PROGRAM) + " " + args + " >out 2>err";
    const int raw = std::system(line.c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << line;
    EXPECT_EQ(WEXITSTATUS(raw), 0) << args;
    EXPECT_EQ(testkit::ReadBytes(folder / "out"), expected) << args;
  }
}

// Python's json module, where there is one, reads what both kinds of rows
// write in JSON, numbers included.
TEST(Program, WritesJsonThatAnotherReaderTakes) {
  // Probes for the interpreter and its json module together. GTEST_SKIP leaves the test at once,
  // so nothing below runs without them.
  if (std::system("/usr/bin/python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no /usr/bin/python3";
  testkit::TempFolder folder;
  // The first name holds what a JSON writer can stumble over: a lone byte that is not UTF-8, a
  // double quote and a backslash. The tab then separates it from its sequence.
  testkit::WriteBytes(folder / "in.txt", "\xE9\"\\\tACGT\nNN\nAC\n");
  // Each entry ends in a space so that the option can follow directly; the empty one selects the
  // rows.
  for (const std::string command : {"", "thermo ", "structure ", "dimer --all "}) {
    const std::string line = Quoted(TARSEVO_CLI_PROGRAM) + " " + command + "--format json " +
                             Quoted((folder / "in.txt").string()) +
                             " | /usr/bin/python3 -c 'import json, sys; json.load(sys.stdin)'";
    // A pipeline returns the status of its last command, here python3, which is not 0 when
    // json.load raises. The exit status of tarsevo-cli itself does not count, so a row that fails
    // does not fail this test.
    EXPECT_EQ(std::system(line.c_str()), 0) << line;
  }
}

}  // namespace
}  // namespace tarsevo::cli
