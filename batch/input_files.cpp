#include "batch/input_files.h"

#include <filesystem>

#include "batch/file_names.h"
#include "files/sequence_file.h"

namespace tarsevo::batch {
namespace {

constexpr std::string_view kSequenceFileEnding = ".olg";
constexpr std::string_view kKestranFileEnding = ".crd";

// ASCII lower case of one byte: 'O' -> 'o', 'o' -> 'o', '.' -> '.'.
constexpr char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// True when `name` ends in `ending` (given in lower case), in any letter case.
bool EndsWithAnyCase(std::string_view name, std::string_view ending) {
  if (name.size() < ending.size()) return false;
  const std::string_view tail = name.substr(name.size() - ending.size());
  for (std::size_t i = 0; i < ending.size(); ++i) {
    if (LowerAscii(tail[i]) != ending[i]) return false;
  }
  return true;
}

// Every byte of a source, for a sequence file given on standard input.
std::string ReadAll(ByteSource& source) {
  constexpr std::size_t kPieceBytes = 65536;
  std::string bytes;
  std::size_t count = 0;
  do {
    const std::size_t held = bytes.size();
    bytes.resize(held + kPieceBytes);
    count = source.Read(bytes.data() + held, kPieceBytes);
    bytes.resize(held + count);
  } while (count != 0);
  return bytes;
}

}  // namespace

InputType ResolveInputType(std::string_view fileName, InputType forced) {
  if (forced != InputType::kByName) return forced;
  if (fileName == kStandardInputName) return InputType::kList;
  if (EndsWithAnyCase(fileName, kSequenceFileEnding)) return InputType::kSequenceFile;
  if (EndsWithAnyCase(fileName, kKestranFileEnding)) return InputType::kKestranFile;
  return InputType::kList;
}

std::string OligoNameOfFile(std::string_view fileName) {
  if (fileName == kStandardInputName) return std::string(fileName);
  return FileNameOfPath(PathOfFileName(fileName).filename());
}

FileOligo ReadSingleOligoFile(const std::string& fileName, InputType type, bool defaultPhosphate5,
                              bool defaultPhosphate3, ByteSource& standardInput) {
  const bool fromStandardInput = fileName == kStandardInputName;
  if (type == InputType::kSequenceFile) {
    const SequenceFileContents contents =
        fromStandardInput ? ParseSequenceFile(ReadAll(standardInput)) : ReadSequenceFile(PathOfFileName(fileName));
    return {contents.sequence, contents.phosphate5, contents.phosphate3};
  }
  std::string line = fromStandardInput ? SequenceFileReader::FromBytes(ReadAll(standardInput)).ReadLine()
                                       : ReadKestranFile(PathOfFileName(fileName));
  return {std::move(line), defaultPhosphate5, defaultPhosphate3};
}

}  // namespace tarsevo::batch
