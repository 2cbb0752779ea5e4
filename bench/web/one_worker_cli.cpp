// tarsevo-cli on one worker thread, as the page runs it: the native side of
// bench/web/page_speed.py's comparison. Standard input, output and errors as
// tarsevo-cli's.
#include <cstdio>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "batch/byte_streams.h"
#include "cli/command.h"

int main(int argc, char** argv) {
  using namespace tarsevo::batch;
  UseBinaryStandardStreams();
  FileByteSource input = FileByteSource::StandardInput();
  FileByteSink output(stdout);
  FileByteSink errors(stderr);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return tarsevo::cli::RunCommand(args, {input, output, errors}, RunLimits{.workerThreads = 1});
}
