// The output table of any command: how its header line and the fields of its
// rows are laid out in TSV, CSV and JSON.
//
//   TSV   name<TAB>sequence<TAB>...<TAB>error LF, then one such line per row
//   CSV   the same with commas and CR LF line ends (RFC 4180)
//   JSON  each row an object LF {"name":"...",...,"error":""}, the rows
//         joined by RowSeparator; what encloses them is the command's
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarsevo::batch {

enum class OutputFormat { kTsv, kCsv, kJson };

// A format with the names of its columns (which must outlive it), set up
// once for every row.
class TableFormat {
 public:
  TableFormat(OutputFormat format, std::span<const std::string_view> columns);

  OutputFormat Format() const { return format_; }

  // TSV and CSV: the column names as a line; JSON: nothing.
  void AppendHeaderLine(std::string& out) const;

  // What ends a line: LF, or CR LF for CSV.
  std::string_view LineEnd() const;

 private:
  friend class RowWriter;
  OutputFormat format_;
  std::vector<std::string_view> columns_;
  // JSON: what comes before each member, with the key: "\n{\"name\":", ",\"sequence\":", ...
  std::vector<std::string> jsonPrefixes_;
};

// What goes between two rows: "" for TSV and CSV (each row ends its line),
// "," for JSON.
std::string_view RowSeparator(OutputFormat format);

// Writes one row's fields, in column order, to the end of `out`; End() closes
// the row. The short fields gather in a buffer of the writer's own and reach
// `out` in one piece; no allocation beyond the growth of `out`.
//   TableFormat t(OutputFormat::kJson, {"name", "tm", "error"});
//   RowWriter w(t, out); w.Text("a\"b"); w.Fixed(53.98765, 2); w.Text(""); w.End();
//     -> LF {"name":"a\"b","tm":53.98765,"error":""}
//   the same in TSV -> a"b<TAB>53.99<TAB> LF
class RowWriter {
 public:
  RowWriter(const TableFormat& table, std::string& out);
  RowWriter(const RowWriter&) = delete;
  RowWriter& operator=(const RowWriter&) = delete;

  // Any 8-bit text: TSV escapes, CSV quotes where needed, a JSON string
  // (field_encoding.h).
  void Text(std::string_view text);
  // A text made only of letters, digits, '-' and '.', which no format
  // escapes: as it is, a JSON string.
  void PlainText(std::string_view text);
  // A number already written as a valid JSON number ("1.2E3", "-0.48741"):
  // as it is in every format.
  void Number(std::string_view text);
  // No figure: an empty field, JSON null.
  void Absent();
  // A finite figure or none: `decimals` fixed decimals in TSV and CSV, the
  // shortest round-trip text in JSON (number_format.h); Absent() for none.
  // A figure equal to one of the row's last few (a plain oligo's min and max)
  // reuses its text.
  void Fixed(std::optional<double> value, int decimals);
  void Integer(int64_t value);
  // Ends the row: the line end, or the JSON object's "}".
  void End();

 private:
  static constexpr std::size_t kBufferBytes = 1024;
  static constexpr std::size_t kShortText = 256;  // texts up to this size go through the buffer

  // The separator before a field, or the JSON member's key.
  void Begin() {
    if (format_ == OutputFormat::kJson) {
      Put(table_.jsonPrefixes_[column_]);
    } else if (column_ != 0) {
      *Room(1) = separator_;
      ++used_;
    }
    ++column_;
  }
  // Begin() and Put(bytes) in one step.
  void BeginWith(std::string_view bytes) {
    if (format_ == OutputFormat::kJson || bytes.size() > kShortText) {
      Begin();
      return Put(bytes);
    }
    char* p = Room(bytes.size() + 1);
    if (column_++ != 0) *p++ = separator_;
    CopyShort(p, bytes);
    used_ = static_cast<std::size_t>(p - buffer_) + bytes.size();
  }
  // Where `bytes` more can be written in the buffer, passing on what it holds when needed.
  char* Room(std::size_t bytes) {
    if (bytes > kBufferBytes - used_) Flush();
    return buffer_ + used_;
  }
  void Put(std::string_view bytes) {
    if (bytes.size() > kShortText) return PutLong(bytes);
    CopyShort(Room(bytes.size()), bytes);
    used_ += bytes.size();
  }
  // Copies up to kShortText bytes; up to 16 without a call, in two
  // overlapping moves that read and write only the text's own bytes.
  static void CopyShort(char* to, std::string_view bytes) {
    const char* from = bytes.data();
    const std::size_t n = bytes.size();
    if (n > 16) {
      std::memcpy(to, from, n);
    } else if (n >= 8) {
      std::memcpy(to, from, 8);
      std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
      std::memcpy(to, from, 4);
      std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n != 0) {
      to[0] = from[0];
      to[n / 2] = from[n / 2];
      to[n - 1] = from[n - 1];
    }
  }
  void PutLong(std::string_view bytes);
  void Flush();

  // A figure's text still in the buffer; an unused entry holds a NaN's bits,
  // which no figure has (figures are finite).
  struct Written {
    uint64_t bits = kNoFigure;
    int decimals = 0;
    std::size_t offset = 0;
    std::size_t size = 0;
  };
  static constexpr uint64_t kNoFigure = 0x7FF8'0000'0000'0000u;
  static constexpr std::size_t kRemembered = 4;

  const TableFormat& table_;
  std::string& out_;
  const OutputFormat format_;
  const char separator_;  // TSV and CSV
  std::size_t column_ = 0;
  std::size_t used_ = 0;
  std::array<Written, kRemembered> written_{};
  std::size_t nextWritten_ = 0;
  char buffer_[kBufferBytes];
};

}  // namespace tarsevo::batch
