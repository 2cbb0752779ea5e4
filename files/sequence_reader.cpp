// Reading sequence and KESTRAN files by the byte rules in sequence_file.h.
#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "compat/memory.h"
#include "files/detail/system_file.h"
#include "files/sequence_file.h"

namespace tarsevo {

namespace {

constexpr unsigned char kCarriageReturn = 0x0D;
constexpr unsigned char kLineFeed = 0x0A;
constexpr unsigned char kEndOfFileMark = 0x1A;  // Ctrl+Z: the data end here
constexpr unsigned char kLastBlank = 0x20;      // codes up to the space are blanks
constexpr int kEndOfData = -1;                  // what Peek gives at the end
constexpr std::size_t kMaxIntegerBytes = 32;    // the rest of a longer run is cut
constexpr std::uint64_t kMaxHexValue = 0xFFFFFFFFu;
constexpr std::uint64_t kMaxDecimalMagnitude = 2147483648u;  // of -2147483648
constexpr std::uint64_t kMaxPositiveDecimal = 2147483647u;
constexpr unsigned kDecimalBase = 10;
constexpr unsigned kHexBase = 16;
constexpr unsigned kFirstHexLetterValue = 10;
constexpr std::int32_t kTrueFlag = 1;

// The value of a hexadecimal digit in either letter case: '7' -> 7, 'b' -> 11,
// 'F' -> 15, 'g' -> none.
std::optional<unsigned> HexDigitValue(char c) {
  if (c >= '0' && c <= '9') {
    return static_cast<unsigned>(c - '0');
  }
  if (c >= 'a' && c <= 'f') {
    return static_cast<unsigned>(c - 'a') + kFirstHexLetterValue;
  }
  if (c >= 'A' && c <= 'F') {
    return static_cast<unsigned>(c - 'A') + kFirstHexLetterValue;
  }
  return std::nullopt;
}

// The integer a run of bytes above the space writes, or none:
//   "1" -> 1   "+01" -> 1   "-2147483648" -> -2147483648   "$ff" -> 255
//   "$FFFFFFFF" -> -1   "$0000000001" -> 1
//   "" "+" "-" "$" "1.0" "yes" "0x1" "+$1" "2147483648" "$100000000" -> none
std::optional<std::int32_t> IntegerOfRun(std::string_view run) {
  if (!run.empty() && run.front() == '$') {
    run.remove_prefix(1);
    if (run.empty()) {
      return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : run) {
      const std::optional<unsigned> digit = HexDigitValue(c);
      if (!digit) {
        return std::nullopt;
      }
      value = value * kHexBase + *digit;
      if (value > kMaxHexValue) {
        return std::nullopt;
      }
    }
    // The 32 bits are a two's-complement pattern: $FFFFFFFF -> -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  }

  bool negative = false;
  if (!run.empty() && (run.front() == '+' || run.front() == '-')) {
    negative = run.front() == '-';
    run.remove_prefix(1);
  }
  if (run.empty()) {
    return std::nullopt;
  }
  std::uint64_t magnitude = 0;
  for (const char c : run) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    magnitude = magnitude * kDecimalBase + static_cast<unsigned>(c - '0');
    if (magnitude > kMaxDecimalMagnitude) {
      return std::nullopt;
    }
  }
  if (negative) {
    return static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
  }
  if (magnitude > kMaxPositiveDecimal) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(magnitude);
}

}  // namespace

// Where the reader's bytes come from.
class SequenceFileReader::Source {
 public:
  virtual ~Source() = default;
  // Reads up to `capacity` bytes into `buffer`: their count, 0 only at the
  // physical end; throws FileError.
  virtual std::size_t Read(char* buffer, std::size_t capacity) = 0;
};

namespace {

class FileSource final : public SequenceFileReader::Source {
 public:
  explicit FileSource(const std::filesystem::path& path) : file_(path) {}
  std::size_t Read(char* buffer, std::size_t capacity) override { return file_.Read(buffer, capacity); }

 private:
  detail::InputFile file_;
};

class MemorySource final : public SequenceFileReader::Source {
 public:
  MemorySource(std::string bytes, std::size_t pieceBytes)
      : bytes_(std::move(bytes)), pieceBytes_(std::max<std::size_t>(pieceBytes, 1)) {}

  std::size_t Read(char* buffer, std::size_t capacity) override {
    const std::size_t count = std::min({capacity, pieceBytes_, bytes_.size() - offset_});
    std::memcpy(buffer, bytes_.data() + offset_, count);
    offset_ += count;
    return count;
  }

 private:
  std::string bytes_;
  std::size_t pieceBytes_;
  std::size_t offset_ = 0;
};

}  // namespace

SequenceFileReader::SequenceFileReader(std::unique_ptr<Source> source)
    : source_(std::move(source)), chunk_(compat::MakeUniqueForOverwrite<char[]>(kReadChunkBytes)) {}

SequenceFileReader::SequenceFileReader(const std::filesystem::path& path)
    : SequenceFileReader(std::make_unique<FileSource>(path)) {}

SequenceFileReader SequenceFileReader::FromBytes(std::string bytes, std::size_t pieceBytes) {
  return SequenceFileReader(std::make_unique<MemorySource>(std::move(bytes), pieceBytes));
}

SequenceFileReader::SequenceFileReader(SequenceFileReader&&) noexcept = default;
SequenceFileReader& SequenceFileReader::operator=(SequenceFileReader&&) noexcept = default;
SequenceFileReader::~SequenceFileReader() = default;

int SequenceFileReader::Peek() {
  if (endOfData_) {
    return kEndOfData;
  }
  if (position_ == chunkSize_) {
    chunkSize_ = source_->Read(chunk_.get(), kReadChunkBytes);
    position_ = 0;
    if (chunkSize_ == 0) {
      endOfData_ = true;
      return kEndOfData;
    }
  }
  const auto byte = static_cast<unsigned char>(chunk_[position_]);
  if (byte == kEndOfFileMark) {
    endOfData_ = true;
    return kEndOfData;
  }
  return byte;
}

std::string SequenceFileReader::ReadLine() {
  std::string line;
  for (;;) {
    if (Peek() == kEndOfData) {
      return line;
    }
    // Take the rest of the chunk up to the first CR or end mark in one go.
    const char* begin = chunk_.get() + position_;
    const char* end = chunk_.get() + chunkSize_;
    const char* stop = std::find_if(begin, end, [](char c) {
      const auto byte = static_cast<unsigned char>(c);
      return byte == kCarriageReturn || byte == kEndOfFileMark;
    });
    line.append(begin, stop);
    position_ += static_cast<std::size_t>(stop - begin);
    if (stop != end && static_cast<unsigned char>(*stop) == kCarriageReturn) {
      ++position_;
      if (Peek() == kLineFeed) {
        ++position_;
      }
      return line;
    }
  }
}

std::int32_t SequenceFileReader::ReadInteger() {
  int byte = Peek();
  while (byte != kEndOfData && byte <= kLastBlank) {
    ++position_;
    byte = Peek();
  }
  if (byte == kEndOfData) {
    return 0;
  }

  std::string run;
  while (byte != kEndOfData && byte > kLastBlank) {
    if (run.size() < kMaxIntegerBytes) {
      run += static_cast<char>(byte);
    }
    ++position_;
    byte = Peek();
  }
  const std::optional<std::int32_t> value = IntegerOfRun(run);
  if (!value) {
    throw FileError(FileErrorKind::kInvalidNumericInput);
  }

  // Pass over the rest of the line, its CR and one LF directly after it.
  while (byte != kEndOfData && byte != kCarriageReturn) {
    ++position_;
    byte = Peek();
  }
  if (byte == kCarriageReturn) {
    ++position_;
    if (Peek() == kLineFeed) {
      ++position_;
    }
  }
  return *value;
}

bool SequenceFileReader::ReadFlag() { return ReadInteger() == kTrueFlag; }

namespace {

// Line 1 and the two flags, in this order.
SequenceFileContents ReadContents(SequenceFileReader& reader) {
  SequenceFileContents contents;
  contents.sequence = reader.ReadLine();
  contents.phosphate5 = reader.ReadFlag();
  contents.phosphate3 = reader.ReadFlag();
  return contents;
}

}  // namespace

SequenceFileContents ReadSequenceFile(const std::filesystem::path& path) {
  SequenceFileReader reader(path);
  return ReadContents(reader);
}

SequenceFileContents ParseSequenceFile(std::string bytes) {
  SequenceFileReader reader = SequenceFileReader::FromBytes(std::move(bytes));
  return ReadContents(reader);
}

std::string ReadKestranFile(const std::filesystem::path& path) {
  SequenceFileReader reader(path);
  return reader.ReadLine();
}

}  // namespace tarsevo
