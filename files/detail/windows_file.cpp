// Windows implementation of the system side of the sequence files (Win32).
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "files/detail/system_file.h"
#include "files/file_error.h"

namespace tarsevo::detail {

namespace {

// Attempts at finding an unused temporary name before giving up.
constexpr int kTempNameAttempts = 100;
// The most ReadFile and WriteFile move in one call.
constexpr std::size_t kMaxTransferBytes = 1u << 30;
// The attributes of a replaced file that its replacement keeps.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The calling thread's last Win32 error as the int FileError carries.
int LastError() { return static_cast<int>(::GetLastError()); }

// Writes all of `bytes` to `handle`; throws FileError on the first failure
// (ERROR_DISK_FULL, ...).
void WriteAll(HANDLE handle, std::string_view bytes, const std::filesystem::path& path) {
  while (!bytes.empty()) {
    const DWORD piece = static_cast<DWORD>(std::min(bytes.size(), kMaxTransferBytes));
    DWORD written = 0;
    if (!::WriteFile(handle, bytes.data(), piece, &written, nullptr)) {
      ThrowSystemError(LastError(), path);
    }
    if (written == 0) {
      ThrowSystemError(ERROR_WRITE_FAULT, path);  // no progress and no error: give up rather than spin
    }
    bytes.remove_prefix(written);
  }
}

// A new, empty temporary file in `folder`, open for writing; its name is
// chosen at random so that it cannot clash with an existing file.
struct TempFile {
  std::filesystem::path path;
  HANDLE handle = INVALID_HANDLE_VALUE;
};

TempFile CreateTempFile(const std::filesystem::path& folder) {
  for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
    TempFile temp{folder / TempFileName(), INVALID_HANDLE_VALUE};
    temp.handle = ::CreateFileW(temp.path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (temp.handle != INVALID_HANDLE_VALUE) {
      return temp;
    }
    const int error = LastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
      ThrowSystemError(error, temp.path);
    }
  }
  ThrowSystemError(ERROR_FILE_EXISTS, folder);
}

// Throws FileError unless the existing file at `path` may be written and
// replaced by this process: it is opened for writing and deleting, without
// truncating, and closed again. A read-only file refuses this ("File access
// denied"), and so does one another program holds open without sharing
// deletion ("I/O error 32"), before any temporary file is made.
void CheckWritable(const std::filesystem::path& path) {
  const HANDLE handle =
      ::CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    ThrowSystemError(LastError(), path);
  }
  ::CloseHandle(handle);
}

}  // namespace

[[noreturn]] void ThrowSystemError(int code, const std::filesystem::path& /*path*/) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
      throw FileError(FileErrorKind::kFileNotFound, code);
    case ERROR_PATH_NOT_FOUND:
      throw FileError(FileErrorKind::kInvalidFilename, code);
    case ERROR_TOO_MANY_OPEN_FILES:
      throw FileError(FileErrorKind::kTooManyOpenFiles, code);
    case ERROR_ACCESS_DENIED:
      throw FileError(FileErrorKind::kAccessDenied, code);
    default:
      throw FileError(FileErrorKind::kIo, code);
  }
}

int TooManyLinksCode() { return ERROR_CANT_RESOLVE_FILENAME; }

InputFile::InputFile(const std::filesystem::path& path)
    : path_(path),
      handle_(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr)) {
  if (handle_ == INVALID_HANDLE_VALUE) {
    ThrowSystemError(LastError(), path_);
  }
}

InputFile::~InputFile() { ::CloseHandle(handle_); }

std::size_t InputFile::Read(char* buffer, std::size_t capacity) {
  DWORD got = 0;
  if (!::ReadFile(handle_, buffer, static_cast<DWORD>(std::min(capacity, kMaxTransferBytes)), &got, nullptr)) {
    const int error = LastError();
    if (error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE) {
      return 0;
    }
    ThrowSystemError(error, path_);
  }
  return got;
}

void ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path target = FollowLinks(path);

  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (!exists) {
    const int error = LastError();
    if (error != ERROR_FILE_NOT_FOUND) {
      ThrowSystemError(error, target);  // a missing folder, no rights, ...
    }
  }
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    ThrowSystemError(ERROR_ACCESS_DENIED, target);  // as opening a folder for writing reports
  }
  // Replacing would succeed even over a read-only file, so the right to write
  // the existing file is checked first.
  if (exists) {
    CheckWritable(target);
  }

  TempFile temp = CreateTempFile(target.parent_path());
  try {
    WriteAll(temp.handle, bytes, temp.path);
    if (!::FlushFileBuffers(temp.handle)) {
      ThrowSystemError(LastError(), temp.path);
    }
    const HANDLE handle = temp.handle;
    temp.handle = INVALID_HANDLE_VALUE;
    if (!::CloseHandle(handle)) {
      ThrowSystemError(LastError(), temp.path);
    }
    // The attributes a user sets are given to the new file beforehand too, as
    // not every implementation of ReplaceFileW carries them over (Wine's
    // does not).
    if (exists && (attributes & kKeptAttributes) != 0 &&
        !::SetFileAttributesW(temp.path.c_str(), attributes & kKeptAttributes)) {
      ThrowSystemError(LastError(), temp.path);
    }
    // ReplaceFileW keeps the replaced file's attributes and security
    // settings; a new file simply takes its name.
    const BOOL replaced =
        exists ? ::ReplaceFileW(target.c_str(), temp.path.c_str(), nullptr,
                                REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr)
               : ::MoveFileExW(temp.path.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!replaced) {
      ThrowSystemError(LastError(), target);
    }
  } catch (...) {
    if (temp.handle != INVALID_HANDLE_VALUE) {
      ::CloseHandle(temp.handle);
    }
    ::DeleteFileW(temp.path.c_str());
    throw;
  }
}

}  // namespace tarsevo::detail
