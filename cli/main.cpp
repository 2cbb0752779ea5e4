// tarsevo-cli: the window's figures for whole lists of oligos.
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "batch/error_text.h"
#include "cli/command.h"
#include "batch/file_names.h"

#ifdef _WIN32
// The wide command line, so that a file named in any script reaches the
// program; its arguments are taken as UTF-8 (cli/file_names.h).
int wmain(int argc, wchar_t** argv) {
#else
int main(int argc, char** argv) {
#endif
  using namespace tarsevo::cli;
  namespace batch = tarsevo::batch;
  batch::UseBinaryStandardStreams();
  batch::FileByteSource input = batch::FileByteSource::StandardInput();
  batch::FileByteSink output(stdout);
  batch::FileByteSink errors(stderr);
  try {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(batch::FileNameOfPath(argv[i]));
    return RunCommand(args, {input, output, errors});
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "tarsevo-cli: %s\n", batch::kOutOfMemoryText);
    return batch::kExitInputError;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tarsevo-cli: %s\n", e.what());
    return batch::kExitInputError;
  }
}
