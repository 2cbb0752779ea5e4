// Helpers shared by the sequence-file tests: scratch folders, raw file bytes
// and test-row names made from input bytes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tarsevo::test {

// A new empty folder under the system's temporary folder, removed with all
// it holds (whatever its permissions) when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// The whole content of a file, byte for byte ("" for an empty file); fails
// the running test when the file cannot be read.
std::string ReadBytes(const std::filesystem::path& path);

// Creates or replaces a file holding exactly `bytes`.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

// The names in a folder, sorted.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder);

// Bytes as spaced upper-case hex: "AC\r\n" -> "41 43 0D 0A", "" -> "".
std::string Hex(std::string_view bytes);

// A test-row name spelling out input bytes: letters and digits stay, other
// bytes become words, a run of 5 or more equal bytes is counted:
//   "ACGT\r\n1"   -> "ACGT_CR_LF_1"        ""          -> "empty"
//   " $ff"        -> "SP_dollar_ff"        "1.0"       -> "1_dot_0"
//   "\x1A" "5"    -> "EOF_5"               "\xB9"      -> "xB9"
//   "0000000001"  -> "0times9_1"
std::string RowName(std::string_view bytes);

}  // namespace tarsevo::test
