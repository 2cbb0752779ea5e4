// tarsevo-cli: the window's figures for whole lists of oligos.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/command.h"

int main(int argc, char** argv) {
  using namespace tarsevo::cli;
  UseBinaryStandardStreams();
  const std::vector<std::string> args(argv + 1, argv + argc);
  FileByteSource input = FileByteSource::StandardInput();
  FileByteSink output(stdout);
  FileByteSink errors(stderr);
  try {
    return RunCommand(args, {input, output, errors});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tarsevo-cli: %s\n", e.what());
    return kExitInputError;
  }
}
