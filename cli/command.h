// The whole command: the command line, --help and --version, usage errors,
// then the batch.
#pragma once

#include <string>
#include <vector>

#include "cli/batch_run.h"

namespace tarsevo::cli {

// Runs tarsevo-cli with `args` (without the program's name) and returns its
// exit status. A usage error writes "tarsevo-cli: MESSAGE" and a hint to
// streams.errors, nothing to streams.output, and gives kExitInputError.
//   {"--help"}           -> the help text on output, 0
//   {"--format", "xml"}  -> usage error, 2
//   {"--na", "abc"}      -> "tarsevo-cli: --na: 'abc' is not a valid floating point value.", 2
int RunCommand(const std::vector<std::string>& args, const RunStreams& streams, const RunLimits& limits = {});

}  // namespace tarsevo::cli
