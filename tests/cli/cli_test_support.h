// The harness of every command's tests: running the command in process (on
// scratch files), the case types of their tables, checking a run's table
// against the rows the library gives, and the row the window's own path
// through the core gives for an oligo.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_run.h"
#include "cli/rows/rows_options.h"
#include "testkit/printf_fixed.h"
#include "testkit/scratch_files.h"

namespace tarsevo::testkit {

// What a run of the command gave.
struct CommandRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the command in process with `input` as standard input.
CommandRun RunInProcess(const std::vector<std::string>& args, const std::string& input,
                        const batch::RunLimits& limits = {});

// The lines of a TSV table split into fields, each unescaped ("\t" -> tab,
// "\\" -> backslash, "\r", "\n"); the header is the first row.
std::vector<std::vector<std::string>> ParseTsv(std::string_view text);

// The arguments with "@x" standing for scratch file x of the folder.
//   {"--na", "5", "@a.txt"} -> {"--na", "5", "/tmp/.../a.txt"}
std::vector<std::string> WithScratchPaths(const std::vector<std::string>& args, const TempFolder& folder);

// A command run on scratch files, with what its standard error is expected
// to be: `files` are written into a fresh scratch folder, "@x" in `args`
// stands for the path of scratch file x, and each "@" of `errors` for the
// folder with the system's separator after it.
//   {"thermo", "@a.txt"}, {{"a.txt", "ACGT\n"}}, errors "" -> the run; expected ""
struct ScratchRun {
  CommandRun run;
  std::string expectedErrors;
};
ScratchRun RunOnScratchFiles(const std::vector<std::string>& args, const std::map<std::string, std::string>& files,
                             const std::string& input, std::string errors);

// One case of a command's table test: the row's name, the command line
// ("@x" standing for the path of scratch file x), standard input, what the
// run must give, and the scratch files (name -> bytes).
template <typename Expected>
struct CommandCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  Expected expected;
  std::map<std::string, std::string> files = {};
};
template <typename Expected>
void PrintTo(const CommandCase<Expected>& c, std::ostream* os) {
  *os << c.name;
}

// A usage error: status 2, nothing on standard output, and on standard error
// "PROGRAM: MESSAGE" and where to look for help.
inline void ExpectUsageError(const CommandRun& run, const std::string& program, const std::string& message) {
  EXPECT_EQ(run.status, batch::kExitInputError);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, program + ": " + message + "\nTry '" + program + " --help' for more.\n");
}

// What a run must give as a table: its status, standard error ("@" standing
// for the scratch folder with the system's separator after it), and a row for
// each of `rows`, computed with `setting` (the conditions, the decimals) by
// the test's own model of the row.
template <typename Setting, typename Row>
struct TableOutcome {
  Setting setting;
  int status;
  std::vector<Row> rows;
  std::string errors;
};

// How a command's table starts: the command's words before the case's
// arguments, the start of its "#" line (empty for a table without one), and
// the header.
struct TableShape {
  std::vector<std::string> command;
  std::string lineStart;
  std::vector<std::string> columns;
};

// Runs a case on its scratch files and checks status, standard error, the
// "#" line, the header and each row against fields(setting, row).
template <typename Setting, typename Row, typename Fields>
void ExpectTable(const CommandCase<TableOutcome<Setting, Row>>& c, const TableShape& shape, Fields fields) {
  std::vector<std::string> args = shape.command;
  args.insert(args.end(), c.args.begin(), c.args.end());
  const ScratchRun scratch = RunOnScratchFiles(args, c.files, c.input, c.expected.errors);
  const CommandRun& run = scratch.run;
  EXPECT_EQ(run.status, c.expected.status);
  EXPECT_EQ(run.err, scratch.expectedErrors);
  const auto table = ParseTsv(run.out);
  const std::size_t lines = shape.lineStart.empty() ? 1 : 2;
  ASSERT_EQ(table.size(), c.expected.rows.size() + lines) << run.out;
  if (!shape.lineStart.empty()) {
    EXPECT_TRUE(table[0].size() == 1 && table[0][0].starts_with(shape.lineStart)) << table[0][0];
  }
  EXPECT_EQ(table[lines - 1], shape.columns);
  for (std::size_t i = 0; i < c.expected.rows.size(); ++i) {
    EXPECT_EQ(table[i + lines], fields(c.expected.setting, c.expected.rows[i])) << "row " << i + 1;
  }
}

// The 17 columns a freshly started window shows for an oligo, computed by the
// window's own path: the line put into the sequence field, AnalyzeSequence,
// CalculateProperties with the field texts, the optional conversion from its
// text, MakeResultTexts, and the OD field's text; empty figures and the error
// box's text when a step fails.
std::vector<std::string> WindowRow(std::string_view name, std::string_view line, bool phosphate5, bool phosphate3,
                                   const cli::RowsOptions& options);

}  // namespace tarsevo::testkit
