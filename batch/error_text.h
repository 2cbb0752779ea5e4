// How the batch program words a failure for a person: a file failure of the
// system with its cause in words and the number after it (the window keeps
// its own texts, files/file_error.h), running out of memory in words.
//   FileError(kIo, ENOSPC)    -> "No space left on device (I/O error 28)"
//   FileError(kIo, EISDIR)    -> "Is a directory (I/O error 21)"
//   FileError(kFileNotFound)  -> "File not found"
#pragma once

#include <string>

#include "files/file_error.h"

namespace tarsevo::batch {

std::string ErrorText(const FileError& error);

// What running out of memory says.
inline constexpr const char* kOutOfMemoryText = "out of memory";

}  // namespace tarsevo::batch
