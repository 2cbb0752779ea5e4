#include "batch/byte_streams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "batch/file_names.h"
#include "files/file_error.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace tarsevo::batch {
namespace {

// The FileError for the errno of a failed open of `path`:
//   ENOENT -> "File not found" when the folder exists, else "Invalid filename";
//   ENOTDIR -> "Invalid filename"; EMFILE, ENFILE -> "Too many open files";
//   EACCES, EPERM, EROFS -> "File access denied"; other n -> "I/O error n".
FileError OpenError(int code, const std::string& path) {
  switch (code) {
    case ENOENT: {
      const std::filesystem::path folder = PathOfFileName(path).parent_path();
      std::error_code ignored;
      const bool folderExists = folder.empty() || std::filesystem::is_directory(folder, ignored);
      return FileError(folderExists ? FileErrorKind::kFileNotFound : FileErrorKind::kInvalidFilename, code);
    }
    case ENOTDIR:
      return FileError(FileErrorKind::kInvalidFilename, code);
    case EMFILE:
    case ENFILE:
      return FileError(FileErrorKind::kTooManyOpenFiles, code);
    case EACCES:
    case EPERM:
    case EROFS:
      return FileError(FileErrorKind::kAccessDenied, code);
    default:
      return FileError(FileErrorKind::kIo, code);
  }
}

std::FILE* OpenForReading(const std::string& path) {
#ifdef _WIN32
  std::FILE* file = _wfopen(PathOfFileName(path).c_str(), L"rb");
#else
  std::FILE* file = std::fopen(path.c_str(), "rb");
#endif
  if (file == nullptr) throw OpenError(errno, path);
  return file;
}

// errno after a failed stream operation, or EIO when the library set none.
int LastErrorOr(int fallback) { return errno != 0 ? errno : fallback; }

}  // namespace

FileByteSource::FileByteSource(const std::string& path) : FileByteSource(OpenForReading(path), true) {}

FileByteSource FileByteSource::StandardInput() { return FileByteSource(stdin, false); }

FileByteSource::FileByteSource(FileByteSource&& other) noexcept : file_(other.file_), owned_(other.owned_) {
  other.file_ = nullptr;
  other.owned_ = false;
}

FileByteSource::~FileByteSource() {
  if (owned_ && file_ != nullptr) std::fclose(file_);
}

std::size_t FileByteSource::Read(char* buffer, std::size_t capacity) {
  errno = 0;
  const std::size_t count = std::fread(buffer, 1, capacity, file_);
  if (count == 0 && std::ferror(file_)) {
    const int code = LastErrorOr(EIO);
    std::clearerr(file_);
    throw FileError(FileErrorKind::kIo, code);
  }
  return count;
}

StringByteSource::StringByteSource(std::string bytes, std::size_t pieceBytes)
    : bytes_(std::move(bytes)), pieceBytes_(std::max<std::size_t>(pieceBytes, 1)) {}

std::size_t StringByteSource::Read(char* buffer, std::size_t capacity) {
  const std::size_t count = std::min({capacity, pieceBytes_, bytes_.size() - offset_});
  std::memcpy(buffer, bytes_.data() + offset_, count);
  offset_ += count;
  return count;
}

void FileByteSink::Write(std::string_view bytes) {
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    throw FileError(FileErrorKind::kIo, LastErrorOr(EIO));
  }
}

void FileByteSink::Flush() {
  errno = 0;
  if (std::fflush(file_) != 0) throw FileError(FileErrorKind::kIo, LastErrorOr(EIO));
}

void UseBinaryStandardStreams() {
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
}

}  // namespace tarsevo::batch
