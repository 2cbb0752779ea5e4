// Helpers shared by the batch program's tests: scratch folders, running the
// command in process, reading its TSV back, and the row the window's own path
// through the core gives for an oligo.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch_run.h"
#include "cli/options.h"

namespace tarsevo::cli::test {

// A new empty folder under the system's temporary folder, removed with all it
// holds when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Creates or replaces a file holding exactly `bytes`.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

// The whole content of a file ("" when it cannot be read).
std::string ReadBytes(const std::filesystem::path& path);

// What a run of the command gave.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the command in process with `input` as standard input.
Outcome RunInProcess(const std::vector<std::string>& args, const std::string& input, const RunLimits& limits = {});

// The lines of a TSV table split into fields, each unescaped ("\t" -> tab,
// "\\" -> backslash, "\r", "\n"); the header is the first row.
std::vector<std::vector<std::string>> ParseTsv(std::string_view text);

// The 17 columns a freshly started window shows for an oligo, computed by the
// window's own path: the line put into the sequence field, AnalyzeSequence,
// CalculateProperties with the field texts, the optional conversion from its
// text, MakeResultTexts, and the OD field's text; empty figures and the error
// box's text when a step fails.
std::vector<std::string> WindowRow(std::string_view name, std::string_view line, bool phosph5, bool phosph3,
                                   const Options& options);

}  // namespace tarsevo::cli::test
