/*
 * Turns a failure kind and system code into the user's message, which the FileError constructor
 * passes to std::runtime_error, so what() returns it.
 */
#include "files/file_error.h"

namespace tarsevo {

std::string FileErrorMessage(FileErrorKind kind, int systemCode) {
  switch (kind) {
    case FileErrorKind::kFileNotFound:
      return "File not found";
    case FileErrorKind::kInvalidFilename:
      return "Invalid filename";
    case FileErrorKind::kTooManyOpenFiles:
      return "Too many open files";
    case FileErrorKind::kAccessDenied:
      return "File access denied";
    case FileErrorKind::kInvalidNumericInput:
      return "Invalid numeric input";
    case FileErrorKind::kIo:
      break;
  }
  // Reached through the break of kIo; the other kinds return above and leave systemCode out of
  // their text.
  return "I/O error " + std::to_string(systemCode);
}

FileError::FileError(FileErrorKind kind, int systemCode)
    : std::runtime_error(FileErrorMessage(kind, systemCode)), kind_(kind), systemCode_(systemCode) {}

}  // namespace tarsevo
