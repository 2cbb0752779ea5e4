// The byte streams of the batch program: where list files are read from and
// where the table goes. Bytes pass unchanged, no text-mode conversion.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace tarsevo::batch {

// A stream of bytes read in pieces. Failures throw FileError
// (files/file_error.h) with the user's message.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `capacity` bytes into `buffer`: their count, 0 only at the end.
  virtual std::size_t Read(char* buffer, std::size_t capacity) = 0;
};

// A file opened by its name, or standard input. Throws FileError when the
// file cannot be opened: "File not found", "Invalid filename" (a folder of the
// path is missing), "Too many open files", "File access denied", or
// "I/O error <n>"; reading fails with "I/O error <n>".
class FileByteSource final : public ByteSource {
 public:
  explicit FileByteSource(const std::string& path);
  static FileByteSource StandardInput();
  FileByteSource(FileByteSource&& other) noexcept;
  FileByteSource& operator=(FileByteSource&&) = delete;
  FileByteSource(const FileByteSource&) = delete;
  FileByteSource& operator=(const FileByteSource&) = delete;
  ~FileByteSource() override;

  std::size_t Read(char* buffer, std::size_t capacity) override;

 private:
  FileByteSource(std::FILE* file, bool owned) : file_(file), owned_(owned) {}
  std::FILE* file_;
  bool owned_;  // closed on destruction (not standard input)
};

// Bytes held in memory, handed out at most `pieceBytes` at a time (small
// pieces exercise the readers' handling of piece boundaries).
class StringByteSource final : public ByteSource {
 public:
  explicit StringByteSource(std::string bytes, std::size_t pieceBytes = static_cast<std::size_t>(-1));
  std::size_t Read(char* buffer, std::size_t capacity) override;

 private:
  std::string bytes_;
  std::size_t pieceBytes_;
  std::size_t offset_ = 0;
};

// Where the table's bytes go. Write failures throw FileError.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(std::string_view bytes) = 0;
  virtual void Flush() = 0;
};

// Standard output or standard error, in binary mode; write failures give
// "I/O error <n>".
class FileByteSink final : public ByteSink {
 public:
  explicit FileByteSink(std::FILE* file) : file_(file) {}
  void Write(std::string_view bytes) override;
  void Flush() override;

 private:
  std::FILE* file_;
};

// Collects the bytes, for tests.
class StringByteSink final : public ByteSink {
 public:
  void Write(std::string_view bytes) override { text_.append(bytes); }
  void Flush() override {}
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// Puts standard input, output and error into binary mode where the platform
// has a text mode (Windows), so that every platform reads and writes the same
// bytes (LF line ends, no end at a Ctrl+Z); nothing elsewhere.
void UseBinaryStandardStreams();

}  // namespace tarsevo::batch
