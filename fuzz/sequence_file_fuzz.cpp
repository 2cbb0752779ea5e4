// Arbitrary bytes as a sequence file, read from memory: no crash, no hang,
// memory bounded by the input. Also checks that
//  - the result does not depend on how the bytes arrive (whole chunks or
//    small pieces, the piece size taken from the first byte);
//  - line 1 holds no CR and no 1A byte and is no longer than the input;
//  - what was read, written out again, reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "files/sequence_file.h"

namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kEndOfFileMark = '\x1A';
constexpr std::size_t kMaxSmallPiece = 16;

// What reading a sequence file gives: its contents, or a failure.
struct ReadResult {
  tarsevo::SequenceFileContents contents;
  bool failed = false;
  bool operator==(const ReadResult&) const = default;
};

// Reads line 1 and both flags from `bytes` handed over `pieceBytes` at a time.
ReadResult ReadInPieces(const std::string& bytes, std::size_t pieceBytes) {
  ReadResult outcome;
  tarsevo::SequenceFileReader reader = tarsevo::SequenceFileReader::FromBytes(bytes, pieceBytes);
  try {
    outcome.contents.sequence = reader.ReadLine();
    outcome.contents.phosphate5 = reader.ReadFlag();
    outcome.contents.phosphate3 = reader.ReadFlag();
    // Reading on past line 3 must be as safe.
    reader.ReadLine();
    reader.ReadInteger();
  } catch (const tarsevo::FileError& error) {
    if (error.kind() != tarsevo::FileErrorKind::kInvalidNumericInput) {
      std::abort();  // reading memory can fail only on a number
    }
    outcome.failed = true;
  }
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t smallPiece = size == 0 ? 1 : 1 + data[0] % kMaxSmallPiece;

  const ReadResult whole = ReadInPieces(bytes, tarsevo::kReadChunkBytes);
  if (!(ReadInPieces(bytes, smallPiece) == whole)) {
    std::abort();
  }
  const std::string& line = whole.contents.sequence;
  if (line.size() > size || line.find(kCarriageReturn) != std::string::npos ||
      line.find(kEndOfFileMark) != std::string::npos) {
    std::abort();
  }
  if (!whole.failed) {
    const tarsevo::SequenceFileContents& read = whole.contents;
    if (tarsevo::ParseSequenceFile(tarsevo::SequenceFileBytes(read.sequence, read.phosphate5, read.phosphate3)) !=
        read) {
      std::abort();
    }
  }
  return 0;
}
