// The operating system's side of the sequence files: opening and reading a
// file, replacing a file's content all or nothing, and turning the system's
// error numbers into FileError. One implementation per platform
// (posix_file.cpp, windows_file.cpp).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace tarsevo::detail {

// Throws the FileError for the system error `code` (errno, or a Win32 error
// code on Windows) of an operation on `path`:
//   POSIX: ENOENT -> "File not found" when path's folder exists, else
//          "Invalid filename"; ENOTDIR -> "Invalid filename";
//          EMFILE, ENFILE -> "Too many open files";
//          EACCES, EPERM, EROFS -> "File access denied"; 28 -> "I/O error 28"
//   Win32: 2 -> "File not found", 3 -> "Invalid filename",
//          4 -> "Too many open files", 5 -> "File access denied",
//          32 -> "I/O error 32"
[[noreturn]] void ThrowSystemError(int code, const std::filesystem::path& path);

// The system error code for a chain of symbolic links too long to follow
// (ELOOP on POSIX).
int TooManyLinksCode();

// A file opened for reading, shared for reading only; closed when destroyed.
class InputFile {
 public:
  // Opens an existing file; throws FileError.
  explicit InputFile(const std::filesystem::path& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Reads up to `capacity` bytes into `buffer`: their count, 0 only at the
  // physical end of the file; throws FileError.
  std::size_t Read(char* buffer, std::size_t capacity);

 private:
  std::filesystem::path path_;
#ifdef _WIN32
  void* handle_;
#else
  int fd_;
#endif
};

// The file a path names once every symbolic link on its last component is
// followed; a relative link counts from the link's folder. A path that is no
// link, or does not exist, is returned unchanged.
//   "a.olg" (a file) -> "a.olg"
//   "dir/link" -> "dir/../data/a.olg" for a link to "../data/a.olg"
// Throws FileError for a link that cannot be read or a chain of more than
// 40 links.
std::filesystem::path FollowLinks(const std::filesystem::path& path);

// A fresh name for the temporary file a save writes beside its target:
// ".tarsevo-" followed by 12 random hexadecimal digits and ".tmp".
std::string TempFileName();

// Makes `bytes` the whole content of the file at `path` (links followed),
// all or nothing, as WriteSequenceFile describes; throws FileError.
void ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tarsevo::detail
