// Helpers shared by the batch program's tests: scratch folders, running the
// command in process, reading its TSV back, and the row the window's own path
// through the core gives for an oligo.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_run.h"
#include "cli/rows/rows_options.h"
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

// printf's "%.*f", without the minus of a value that rounds to zero: the
// text the rows' fixed decimals must give.
//   (53.98765, 2) -> "53.99"   (-0.004, 2) -> "0.00"
std::string PrintfFixed(double value, int decimals);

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

// The 17 columns a freshly started window shows for an oligo, computed by the
// window's own path: the line put into the sequence field, AnalyzeSequence,
// CalculateProperties with the field texts, the optional conversion from its
// text, MakeResultTexts, and the OD field's text; empty figures and the error
// box's text when a step fails.
std::vector<std::string> WindowRow(std::string_view name, std::string_view line, bool phosphate5, bool phosphate3,
                                   const cli::RowsOptions& options);

}  // namespace tarsevo::testkit
