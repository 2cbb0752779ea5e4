#include "cli/command.h"

#include "cli/window_rows.h"
#include "files/file_error.h"

namespace tarsevo::cli {
namespace {

// Writes a text to a stream; false when that fails.
bool WriteAll(ByteSink& sink, const std::string& text) {
  try {
    sink.Write(text);
    sink.Flush();
    return true;
  } catch (const FileError&) {
    return false;
  }
}

}  // namespace

int RunCommand(const std::vector<std::string>& args, const RunStreams& streams, const RunLimits& limits) {
  Options options;
  RowSettings settings;
  try {
    options = ParseOptions(args);
    if (options.help) return WriteAll(streams.output, HelpText()) ? kExitSuccess : kExitInputError;
    if (options.version) return WriteAll(streams.output, VersionText()) ? kExitSuccess : kExitInputError;
    settings = MakeRowSettings(options);
  } catch (const UsageError& e) {
    WriteAll(streams.errors, std::string("tarsevo-cli: ") + e.what() + "\nTry 'tarsevo-cli --help' for more.\n");
    return kExitInputError;
  }
  return RunBatch(options, settings, streams, limits);
}

}  // namespace tarsevo::cli
