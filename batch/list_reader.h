// Reading a list file of oligos, one at a time, in bounded memory.
//
// A list holds one oligo per line, "SEQUENCE" or "NAME<TAB>SEQUENCE" (the
// name ends at the first tab), or FASTA records: a line ">NAME" and the
// sequence lines after it, joined as they stand. From the first ">" line on,
// every other line belongs to the record above it. Lines end in LF or CR LF;
// blank lines (empty, or spaces and tabs only) and lines starting with "#"
// are skipped everywhere. Names and sequences are passed on byte for byte;
// turning a sequence into the field's text is left to the caller.
//
//   "ACGT\nx\tGGCC\n"          -> {"", "ACGT", 1, "ACGT"}, {"x", "GGCC", 2, "x\tGGCC"}
//   ">a\r\nAC\r\nGT\r\n>b\n"   -> {"a", "ACGT", 1, ""}, {"b", "", 2, ""}
//   "# note\n\n  \nAC"         -> {"", "AC", 1, "AC"}
//
// Memory: one piece of the file plus the longest line, and for FASTA the
// record being gathered.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "batch/byte_streams.h"

namespace tarsevo::batch {

// One oligo of a list.
struct ListOligo {
  std::string_view name;       // empty when the list gives none
  std::string_view sequence;   // as it stands in the file
  std::uint64_t position = 0;  // 1-based among the file's oligos
  std::string_view line;       // the whole line of a one-line oligo; empty for a FASTA record
};

// How much the reader asks its source for at a time.
inline constexpr std::size_t kListPieceBytes = std::size_t{1} << 20;

class ListReader {
 public:
  explicit ListReader(ByteSource& source, std::size_t pieceBytes = kListPieceBytes);

  // The next oligo into `oligo`, or false at the end of the list. The views
  // stay valid until the next call. Throws FileError when reading fails.
  bool Next(ListOligo& oligo);

 private:
  // The next line without its line end, or false at the end of the data.
  bool NextLine(std::string_view& line);
  // Reads more data behind what is held; false at the end of the data.
  bool Fill();

  ByteSource& source_;
  std::size_t pieceBytes_;
  std::string buffer_;  // held data: [begin_, end_) not yet taken
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  std::size_t scanned_ = 0;  // [begin_, scanned_) holds no LF
  bool atEnd_ = false;       // the source has nothing more

  bool inRecord_ = false;    // a ">" line has been read whose record is still open
  std::string recordName_;   // the name of that record
  std::string emittedName_;  // the name of the record last returned
  std::string record_;       // its joined sequence lines
  std::uint64_t position_ = 0;
};

}  // namespace tarsevo::batch
