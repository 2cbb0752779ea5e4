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
// A list whose first line (blank lines and "#" lines before it skipped)
// names its columns is a table, as spreadsheets export them: fields split at
// tabs when the header has a tab, else at commas; RFC 4180 quotes (a quoted
// field may hold the separator, doubled quotes and line breaks). The
// sequence is the column named "sequence" or "seq", the name the column named
// "name" or "id" (any letter case, blanks around the names ignored); a pair
// of oligos is the columns "sequence1"/"seq1" and "sequence2"/"seq2". Other
// columns are ignored; a row whose fields are all empty is skipped; "#" is no
// comment inside a table.
//   "Name,Seq,Well\r\n\"p,1\",ACGT,A1\r\n,GG,A2\r\n"
//       -> {"p,1", "ACGT", 1, "", table}, {"", "GG", 2, "", table}
//   "id\tsequence1\tsequence2\nx\tACGT\tTTGG\n" -> {"x", "ACGT", 1, "", table, partner "TTGG"}
// A UTF-8 byte order mark at the start of any list is dropped.
//
// Memory: one piece of the file plus the longest line, and for FASTA the
// record (for a table the row) being gathered.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "batch/byte_streams.h"

namespace tarsevo::batch {

// One oligo of a list.
struct ListOligo {
  std::string_view name;       // empty when the list gives none
  std::string_view sequence;   // as it stands in the file
  std::uint64_t position = 0;  // 1-based among the file's oligos
  std::string_view line;       // the whole line of a one-line oligo; empty for a FASTA record or a table row
  bool tableRow = false;       // read from a table by its header
  std::string_view partner;    // a table's second sequence of a pair (sequence2); empty otherwise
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
  // Reads the header of a table from `line` when it is one; true if so.
  bool StartTable(std::string_view line);
  // The next row of the table into `oligo`, or false at the end.
  bool NextTableRow(ListOligo& oligo);
  // Splits a table record starting with `line` into fields_ (reading more
  // lines for a quoted field that holds line breaks).
  void ReadRecord(std::string_view line);
  // Reads more data behind what is held; false at the end of the data.
  bool Fill();

  ByteSource& source_;
  std::size_t pieceBytes_;
  std::string buffer_;  // held data: [begin_, end_) not yet taken
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  std::size_t scanned_ = 0;  // [begin_, scanned_) holds no LF
  bool atEnd_ = false;       // the source has nothing more

  bool started_ = false;   // the first line has been looked at (a byte order mark, a header)
  bool inTable_ = false;   // the list is a table read by its header
  char separator_ = '\t';  // the table's field separator
  static constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);
  std::size_t nameColumn_ = kNoColumn;
  std::size_t sequenceColumn_ = kNoColumn;
  std::size_t partnerColumn_ = kNoColumn;
  std::vector<std::string> fields_;  // the fields of the table row being read
  bool inRecord_ = false;            // a ">" line has been read whose record is still open
  std::string recordName_;           // the name of that record
  std::string emittedName_;          // the name of the record last returned
  std::string record_;               // its joined sequence lines
  std::uint64_t position_ = 0;
};

}  // namespace tarsevo::batch
