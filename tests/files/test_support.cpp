#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

namespace tarsevo::testkit {

namespace {

constexpr unsigned char kEndOfFileMark = 0x1A;
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr unsigned kHighNibbleShift = 4;
constexpr unsigned kNibbleMask = 0xF;

}  // namespace

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string Hex(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (!text.empty()) {
      text += ' ';
    }
    text += kHexDigits[byte >> kHighNibbleShift];
    text += kHexDigits[byte & kNibbleMask];
  }
  return text;
}


}  // namespace tarsevo::testkit
