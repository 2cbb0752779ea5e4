// POSIX (Linux, macOS) implementation of the system side of the sequence files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "files/detail/system_file.h"
#include "files/file_error.h"

namespace tarsevo::detail {

namespace {

// Attempts at finding an unused temporary name before giving up.
constexpr int kTempNameAttempts = 100;
// Permission bits of a newly created file before the umask applies, as for
// any file a program creates.
constexpr mode_t kNewFileMode = 0666;
// The permission bits (with set-id and sticky bits) a replaced file keeps.
constexpr mode_t kPermissionBits = 07777;

// Whether the folder that holds `path` exists ("" counts as the current one).
bool FolderOfExists(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.parent_path();
  if (folder.empty()) {
    return true;
  }
  std::error_code error;
  return std::filesystem::is_directory(folder, error);
}

// open(2) retried while a signal interrupts it: the descriptor or -1.
int OpenRetrying(const std::filesystem::path& path, int flags, mode_t mode = 0) {
  int fd = -1;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Writes all of `bytes` to `fd`; throws FileError on the first failure
// (EFBIG past a file-size limit, ENOSPC on a full disk, ...).
void WriteAll(int fd, std::string_view bytes, const std::filesystem::path& path) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      ThrowSystemError(errno, path);
    }
    if (written == 0) {
      ThrowSystemError(EIO, path);  // no progress and no error: give up rather than spin
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// Forces the written bytes of `fd` onto the disk; throws FileError. A file
// system that has nothing to flush (EINVAL) is no failure.
void SyncToDisk(int fd, const std::filesystem::path& path) {
#ifdef __APPLE__
  // fsync on macOS stops at the drive's cache; F_FULLFSYNC goes through it.
  if (::fcntl(fd, F_FULLFSYNC) == 0) {
    return;
  }
#endif
  if (::fsync(fd) != 0 && errno != EINVAL) {
    ThrowSystemError(errno, path);
  }
}

// Closes `fd`; throws FileError when the close reports a failed write
// (as network file systems may).
void CloseChecked(int fd, const std::filesystem::path& path) {
  if (::close(fd) != 0 && errno != EINTR) {
    ThrowSystemError(errno, path);
  }
}

// Flushes a folder's entries (a rename in it) to the disk, as far as the
// system allows; failures are ignored, the new content is already in place.
void SyncFolderQuietly(const std::filesystem::path& folder) {
  const int fd = OpenRetrying(folder.empty() ? std::filesystem::path(".") : folder, O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// A new, empty temporary file in `folder`, open for writing; its name is
// chosen at random so that it cannot clash with an existing file.
struct TempFile {
  std::filesystem::path path;
  int fd = -1;
};

TempFile CreateTempFile(const std::filesystem::path& folder) {
  for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
    TempFile temp{folder / TempFileName(), -1};
    temp.fd = OpenRetrying(temp.path, O_WRONLY | O_CREAT | O_EXCL, kNewFileMode);
    if (temp.fd >= 0) {
      return temp;
    }
    if (errno != EEXIST) {
      ThrowSystemError(errno, temp.path);
    }
  }
  ThrowSystemError(EEXIST, folder);
}

// Throws FileError unless the existing file at `path` may be written by this
// process: it is opened for writing, without truncating, and closed again.
void CheckWritable(const std::filesystem::path& path) {
  const int fd = OpenRetrying(path, O_WRONLY | O_NONBLOCK);
  if (fd < 0) {
    ThrowSystemError(errno, path);
  }
  ::close(fd);
}

// Writes a target that is no regular file (a device such as /dev/null) in
// place: there is no content to keep, and such a file must not be replaced.
void WriteInPlace(const std::filesystem::path& path, std::string_view bytes) {
  const int fd = OpenRetrying(path, O_WRONLY | O_TRUNC);
  if (fd < 0) {
    ThrowSystemError(errno, path);
  }
  try {
    WriteAll(fd, bytes, path);
  } catch (...) {
    ::close(fd);
    throw;
  }
  CloseChecked(fd, path);
}

}  // namespace

[[noreturn]] void ThrowSystemError(int code, const std::filesystem::path& path) {
  switch (code) {
    case ENOENT:
      throw FileError(FolderOfExists(path) ? FileErrorKind::kFileNotFound : FileErrorKind::kInvalidFilename, code);
    case ENOTDIR:
      throw FileError(FileErrorKind::kInvalidFilename, code);
    case EMFILE:
    case ENFILE:
      throw FileError(FileErrorKind::kTooManyOpenFiles, code);
    case EACCES:
    case EPERM:
    case EROFS:
      throw FileError(FileErrorKind::kAccessDenied, code);
    default:
      throw FileError(FileErrorKind::kIo, code);
  }
}

int TooManyLinksCode() { return ELOOP; }

InputFile::InputFile(const std::filesystem::path& path) : path_(path), fd_(OpenRetrying(path, O_RDONLY)) {
  if (fd_ < 0) {
    ThrowSystemError(errno, path_);
  }
}

InputFile::~InputFile() { ::close(fd_); }

std::size_t InputFile::Read(char* buffer, std::size_t capacity) {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, capacity);
    if (got >= 0) {
      return static_cast<std::size_t>(got);
    }
    if (errno != EINTR) {
      ThrowSystemError(errno, path_);
    }
  }
}

void ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path target = FollowLinks(path);

  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) {
    ThrowSystemError(errno, target);  // e.g. a file where a folder should be
  }
  if (exists && !S_ISREG(old.st_mode)) {
    WriteInPlace(target, bytes);
    return;
  }
  // A rename replaces even a read-only file, so the right to write the
  // existing file is checked first.
  if (exists) {
    CheckWritable(target);
  }

  const std::filesystem::path folder = target.parent_path();
  TempFile temp = CreateTempFile(folder);
  try {
    WriteAll(temp.fd, bytes, temp.path);
    if (exists) {
      // The owner first: changing it may clear set-id bits, which the mode
      // then restores. Only a privileged process may give a file away; when
      // neither owner nor group can be kept, the file stays this process's,
      // as with any program that saves a file anew.
      if (::fchown(temp.fd, old.st_uid, old.st_gid) != 0 &&
          ::fchown(temp.fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // keep the new file's owner and group
      }
      if (::fchmod(temp.fd, old.st_mode & kPermissionBits) != 0) {
        ThrowSystemError(errno, temp.path);
      }
    }
    SyncToDisk(temp.fd, temp.path);
    const int fd = temp.fd;
    temp.fd = -1;
    CloseChecked(fd, temp.path);
    if (::rename(temp.path.c_str(), target.c_str()) != 0) {
      ThrowSystemError(errno, target);
    }
  } catch (...) {
    if (temp.fd >= 0) {
      ::close(temp.fd);
    }
    ::unlink(temp.path.c_str());
    throw;
  }
  SyncFolderQuietly(folder);
}

}  // namespace tarsevo::detail
