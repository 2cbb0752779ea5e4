#include "files/file_error.h"

namespace tarsevo {

std::string FileErrorMessage(FileErrorKind kind, int systemCode) {
  switch (kind) {
    case FileErrorKind::FileNotFound:
      return "File not found";
    case FileErrorKind::InvalidFilename:
      return "Invalid filename";
    case FileErrorKind::TooManyOpenFiles:
      return "Too many open files";
    case FileErrorKind::AccessDenied:
      return "File access denied";
    case FileErrorKind::InvalidNumericInput:
      return "Invalid numeric input";
    case FileErrorKind::Io:
      break;
  }
  return "I/O error " + std::to_string(systemCode);
}

FileError::FileError(FileErrorKind kind, int systemCode)
    : std::runtime_error(FileErrorMessage(kind, systemCode)), kind_(kind), systemCode_(systemCode) {}

}  // namespace tarsevo
