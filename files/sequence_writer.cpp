// Writing sequence files and forming the name "Save" writes to.
#include "files/detail/system_file.h"
#include "files/sequence_file.h"

namespace tarsevo {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kSequenceExtension = ".olg";

// The digit a flag is written as: true -> "1", false -> "0".
std::string_view FlagDigit(bool flag) { return flag ? "1" : "0"; }

}  // namespace

std::string SequenceFileBytes(std::string_view sequence, bool phosphate5, bool phosphate3) {
  std::string bytes;
  bytes.reserve(sequence.size() + 3 * kLineEnd.size() + 2);
  bytes += sequence;
  bytes += kLineEnd;
  bytes += FlagDigit(phosphate5);
  bytes += kLineEnd;
  bytes += FlagDigit(phosphate3);
  bytes += kLineEnd;
  return bytes;
}

std::filesystem::path SaveFileName(const std::filesystem::path& chosen) {
  // Compared in the path's own characters, so byte for byte on POSIX and
  // code unit for code unit on Windows: ".OLG" is not ".olg".
  const std::filesystem::path::string_type& name = chosen.native();
  const std::filesystem::path::string_type extension(kSequenceExtension.begin(), kSequenceExtension.end());
  if (name.ends_with(extension)) {
    return chosen;
  }
  std::filesystem::path result = chosen;
  result += extension;
  return result;
}

void WriteSequenceFile(const std::filesystem::path& path, std::string_view sequence, bool phosphate5, bool phosphate3) {
  detail::ReplaceFileContents(path, SequenceFileBytes(sequence, phosphate5, phosphate3));
}

}  // namespace tarsevo
