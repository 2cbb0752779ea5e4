#include "testkit/test_names.h"

#include <vector>

namespace tarsevo::testkit {
namespace {

constexpr unsigned char kEndOfFileMark = 0x1A;
constexpr std::size_t kCountedRun = 5;  // equal bytes from this many on are counted
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr unsigned kHighNibbleShift = 4;
constexpr unsigned kNibbleMask = 0xF;

bool IsAlphanumeric(unsigned char byte) {
  return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

// The word for one byte that is not a letter or digit: '\r' -> "CR", 0xB9 -> "xB9".
std::string ByteWord(unsigned char byte) {
  switch (byte) {
    case '\r':
      return "CR";
    case '\n':
      return "LF";
    case ' ':
      return "SP";
    case '\t':
      return "TAB";
    case kEndOfFileMark:
      return "EOF";
    case '+':
      return "plus";
    case '-':
      return "minus";
    case '$':
      return "dollar";
    case '.':
      return "dot";
    default:
      return std::string{'x', kHexDigits[byte >> kHighNibbleShift], kHexDigits[byte & kNibbleMask]};
  }
}

}  // namespace

std::string RowName(std::string_view bytes) {
  if (bytes.empty()) {
    return "empty";
  }
  std::vector<std::string> words;
  bool lastWordIsAlphanumeric = false;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    std::size_t run = 1;
    while (i + run < bytes.size() && bytes[i + run] == bytes[i]) {
      ++run;
    }
    if (run >= kCountedRun) {
      words.push_back((IsAlphanumeric(byte) ? std::string(1, bytes[i]) : ByteWord(byte)) + "times" +
                      std::to_string(run));
      lastWordIsAlphanumeric = false;
      i += run;
      continue;
    }
    if (IsAlphanumeric(byte)) {
      if (lastWordIsAlphanumeric) {
        words.back() += bytes[i];
      } else {
        words.emplace_back(1, bytes[i]);
      }
      lastWordIsAlphanumeric = true;
    } else {
      words.push_back(ByteWord(byte));
      lastWordIsAlphanumeric = false;
    }
    ++i;
  }
  std::string name;
  for (const std::string& word : words) {
    if (!name.empty()) {
      name += '_';
    }
    name += word;
  }
  return name;
}

}  // namespace tarsevo::testkit
