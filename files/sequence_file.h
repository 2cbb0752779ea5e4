// Reading and writing the sequence file (".olg") and reading the first line of
// a KESTRAN file (".crd").
//
// A sequence file is 8-bit text of three lines, each ended by CR LF: the
// sequence bytes unchanged, then "1" or "0" for the 5' phosphate, then the
// same for the 3' phosphate. ACGTTGCA with 5' clear and 3' set is
//   41 43 47 54 54 47 43 41 0D 0A 30 0D 0A 31 0D 0A
//
// The reader accepts more than the writer produces, byte for byte:
//  - the data end at the physical end of the file or at the first byte 1A
//    (Ctrl+Z), whichever comes first; reading at the end is never an error;
//  - a line ends at CR; one LF directly after that CR belongs to the line end;
//  - line 1 is every byte before the first CR, blanks and LFs included;
//  - a flag line holds an integer: bytes with codes 0..32 (except 1A) before
//    it are skipped, so blanks and empty lines are passed over; then the run
//    of bytes above 32 is the number, cut after its first 32 bytes: "+"/"-"
//    and decimal digits (-2147483648..2147483647) or "$" and hex digits of at
//    most 32 bits (two's complement, $FFFFFFFF is -1); anything else fails
//    with "Invalid numeric input"; the end of the data before the number
//    gives 0; the rest of the number's line, its CR and one LF after that CR
//    are passed over;
//  - a flag is set only when its integer equals 1.
//
// Every failure throws FileError (files/file_error.h) with the user's message.
// Paths are the user's chosen files; nothing else is opened or created,
// except the temporary file a save writes beside its target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "files/file_error.h"

namespace tarsevo {

// The whole content of a sequence file.
struct SequenceFileContents {
  std::string sequence;
  bool phosphate5 = false;
  bool phosphate3 = false;

  bool operator==(const SequenceFileContents&) const = default;
};

// The largest piece the reader takes from its file at a time; a line longer
// than this is gathered over several reads.
inline constexpr std::size_t kReadChunkBytes = 16384;

// Step-wise reading of a sequence or KESTRAN file, for a caller that must act
// between the steps (the "Open" command stores the 5' flag before it reads
// line 3). The file stays open until the reader is destroyed (on Windows,
// other programs may read it meanwhile but not write it). Memory use is one
// chunk plus the line being returned.
//
//   SequenceFileReader reader(path);        // throws "File not found", ...
//   std::string line = reader.ReadLine();   // line 1
//   state.Phosph5 = reader.ReadFlag();      // line 2; stored even if ...
//   state.Phosph3 = reader.ReadFlag();      // ... line 3 then fails
//
// After a FileError, drop the reader: where it then stands in the data is
// not defined.
class SequenceFileReader {
 public:
  // Opens the file for reading. Throws FileError:
  //   missing file -> "File not found"; missing folder -> "Invalid filename";
  //   no read rights -> "File access denied"; other -> "I/O error <n>".
  explicit SequenceFileReader(const std::filesystem::path& path);

  // A reader over bytes held in memory, read by the same rules as a file.
  // pieceBytes (at least 1) is the most the reader takes at a time; small
  // values exercise the handling of chunk boundaries.
  //   FromBytes("AC\r\n1\r\n").ReadLine() -> "AC"
  static SequenceFileReader FromBytes(std::string bytes, std::size_t pieceBytes = kReadChunkBytes);

  SequenceFileReader(SequenceFileReader&&) noexcept;
  SequenceFileReader& operator=(SequenceFileReader&&) noexcept;
  ~SequenceFileReader();

  // The bytes up to the next CR or the end of the data, then passes over
  // that CR and one LF right after it. Throws FileError "I/O error <n>" when
  // the file cannot be read.
  //   "ACGT\r\n1"  -> "ACGT"       "  AC GT \r\n" -> "  AC GT "
  //   "AC\nGT\r1"  -> "AC\nGT"     "AC\x1AGT\r\n" -> "AC"
  //   ""           -> ""           (at the end of the data: "" every time)
  std::string ReadLine();

  // The next integer, then passes over the rest of its line. Throws
  // FileError "Invalid numeric input" for a run that is no such integer.
  //   "1\r\n" -> 1      "  +01 x\r\n" -> 1     "\r\n\r\n-7" -> -7
  //   "$FFFFFFFF" -> -1 "$7fffffff" -> 2147483647  "-2147483648" -> -2147483648
  //   "" -> 0           "\x1A" "5" -> 0 (the data end before the number)
  //   "1.0", "yes", "TRUE", "$", "+", "2147483648", "$100000000" -> throws
  //   "0000000000000000000000000000000" "1" "yes" (31 zeros, 1, yes: the
  //   run is cut after 32 bytes) -> 1
  std::int32_t ReadInteger();

  // ReadInteger() == 1: "1", "+1", "01", "$1" -> true; "0", "2", "-1",
  // "" -> false; "yes" -> throws "Invalid numeric input".
  bool ReadFlag();

  class Source;  // where the bytes come from: a file or memory

 private:
  explicit SequenceFileReader(std::unique_ptr<Source> source);

  // The next byte of the data without taking it, or -1 at the end of data.
  int Peek();

  std::unique_ptr<Source> source_;
  std::unique_ptr<char[]> chunk_;
  std::size_t chunkSize_ = 0;  // bytes held in chunk_
  std::size_t position_ = 0;   // next unread byte in chunk_
  bool endOfData_ = false;     // the physical end or a 1A byte was reached
};

// Reads a whole sequence file: line 1, the 5' flag, the 3' flag.
//   "ACGTTGCA\r\n0\r\n1\r\n" -> {"ACGTTGCA", false, true}
//   "ACGT\n1\n1\n"             -> {"ACGT\n1\n1\n", false, false}
//   ""                         -> {"", false, false}
//   "A\r\nyes\r\n"             -> throws "Invalid numeric input"
SequenceFileContents ReadSequenceFile(const std::filesystem::path& path);

// The same for sequence-file bytes held in memory.
SequenceFileContents ParseSequenceFile(std::string bytes);

// Reads only line 1 of a file, as for a KESTRAN file; the rest is not read.
//   "ACGT\r\nanything" -> "ACGT"
std::string ReadKestranFile(const std::filesystem::path& path);

// The exact bytes of a sequence file: the sequence unchanged, CR LF, the 5'
// flag as "1"/"0", CR LF, the 3' flag, CR LF.
//   ("ACGTTGCA", false, true) -> "ACGTTGCA\r\n0\r\n1\r\n"
//   ("", false, true)         -> "\r\n0\r\n1\r\n"
// Read back, it gives the same contents when the sequence holds no CR and no
// 1A byte.
std::string SequenceFileBytes(std::string_view sequence, bool phosphate5, bool phosphate3);

// The name "Save" writes to: the chosen name with ".olg" appended unless it
// already ends in ".olg", compared byte for byte (so in that letter case).
//   "x" -> "x.olg"   "x.olg" -> "x.olg"   "x.OLG" -> "x.OLG.olg"
//   "xolg" -> "xolg.olg"   "/data/a.b" -> "/data/a.b.olg"
std::filesystem::path SaveFileName(const std::filesystem::path& chosen);

// Writes the sequence file to exactly that path, replacing any file there,
// all or nothing: the bytes go to a temporary file in the same folder, are
// flushed to the disk and the temporary file then takes the target's place.
// On any failure the temporary file is removed and an existing target keeps
// its old content. A replaced file keeps its permissions (and, where allowed,
// its owner); a symbolic link is followed and stays a link. A target that is
// no regular file (a device) is written in place. Throws FileError:
//   missing folder -> "Invalid filename";
//   read-only file, folder without write rights -> "File access denied";
//   full disk, file-size limit, other -> "I/O error <n>".
// The "Save" command calls WriteSequenceFile(SaveFileName(chosen), ...).
void WriteSequenceFile(const std::filesystem::path& path, std::string_view sequence, bool phosphate5, bool phosphate3);

}  // namespace tarsevo
