// The one failure type of the sequence-file commands: a file that cannot be
// opened, read or written, or a flag line that holds no integer. It carries
// the message the user sees, exactly as the error box shows it (before the
// box adds its full stop).
#pragma once

#include <stdexcept>
#include <string>

namespace tarsevo {

enum class FileErrorKind {
  kFileNotFound,         // "File not found"
  kInvalidFilename,      // "Invalid filename": a folder in the path does not exist
  kTooManyOpenFiles,     // "Too many open files"
  kAccessDenied,         // "File access denied": a read-only file, no rights
  kInvalidNumericInput,  // "Invalid numeric input": a flag line that is no integer
  kIo,                   // "I/O error <n>": any other failure, n the system's error number
};

class FileError : public std::runtime_error {
 public:
  // systemCode is the operating system's error number behind the failure
  // (errno, or a Win32 error code on Windows), 0 when there is none; for
  // FileErrorKind::kIo it is the number the message shows.
  explicit FileError(FileErrorKind kind, int systemCode = 0);

  FileErrorKind kind() const noexcept { return kind_; }
  int systemCode() const noexcept { return systemCode_; }

 private:
  FileErrorKind kind_;
  int systemCode_;
};

// The message of a file failure:
//   (FileNotFound, 2)    -> "File not found"
//   (InvalidFilename, 3) -> "Invalid filename"
//   (Io, 28)             -> "I/O error 28"
//   (Io, -5)             -> "I/O error -5"
std::string FileErrorMessage(FileErrorKind kind, int systemCode);

}  // namespace tarsevo
