// Scratch folders and raw file bytes for the tests that touch the disk.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tarsevo::testkit {

// A new empty folder under the system's temporary folder, removed with all
// it holds (whatever permissions a test left on it) when the object goes.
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

// Creates or replaces a file holding exactly `bytes`; fails the running test
// when it cannot.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tarsevo::testkit
