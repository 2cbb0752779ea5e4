#include "batch/error_text.h"

#include <system_error>

namespace tarsevo::batch {

std::string ErrorText(const FileError& error) {
  if (error.kind() != FileErrorKind::kIo || error.systemCode() == 0) return error.what();
  // The system's own words (strerror on POSIX systems, the Win32 text on
  // Windows), without the line end or full stop some systems add.
  std::string words = std::system_category().message(error.systemCode());
  while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == '.' || words.back() == ' '))
    words.pop_back();
  if (words.empty()) return error.what();
  return words + " (" + error.what() + ")";
}

}  // namespace tarsevo::batch
