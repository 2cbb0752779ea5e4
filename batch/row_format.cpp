#include "batch/row_format.h"

#include <cassert>
#include <cstring>

#include "batch/field_encoding.h"
#include "batch/number_format.h"
#include "compat/bit_cast.h"

namespace tarsevo::batch {
namespace {

constexpr std::string_view kTsvLineEnd = "\n";
constexpr std::string_view kCsvLineEnd = "\r\n";  // RFC 4180 records end in CR LF
constexpr std::string_view kJsonNull = "null";

}  // namespace

TableFormat::TableFormat(OutputFormat format, std::span<const std::string_view> columns)
    : format_(format), columns_(columns.begin(), columns.end()) {
  if (format_ != OutputFormat::kJson) return;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    std::string prefix = i == 0 ? "\n{" : ",";
    AppendJsonString(prefix, columns_[i]);
    prefix += ':';
    jsonPrefixes_.push_back(std::move(prefix));
  }
}

void TableFormat::AppendHeaderLine(std::string& out) const {
  if (format_ == OutputFormat::kJson) return;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (format_ == OutputFormat::kTsv) {
      if (i != 0) out += '\t';
      AppendTsvField(out, columns_[i]);
    } else {
      if (i != 0) out += ',';
      AppendCsvField(out, columns_[i]);
    }
  }
  out.append(LineEnd());
}

std::string_view TableFormat::LineEnd() const { return format_ == OutputFormat::kCsv ? kCsvLineEnd : kTsvLineEnd; }

std::string_view RowSeparator(OutputFormat format) { return format == OutputFormat::kJson ? "," : ""; }

RowWriter::RowWriter(const TableFormat& table, std::string& out)
    : table_(table), out_(out), format_(table.format_), separator_(format_ == OutputFormat::kCsv ? ',' : '\t') {}

void RowWriter::PutLong(std::string_view bytes) {
  Flush();
  out_.append(bytes);
}

void RowWriter::Flush() {
  out_.append(buffer_, used_);
  used_ = 0;
  for (Written& w : written_) w.bits = kNoFigure;
  nextWritten_ = 0;
}

void RowWriter::Text(std::string_view text) {
  const bool verbatim = text.size() <= kShortText && (format_ == OutputFormat::kTsv   ? IsVerbatimTsvField(text)
                                                      : format_ == OutputFormat::kCsv ? IsVerbatimCsvField(text)
                                                                                      : IsVerbatimJsonString(text));
  if (verbatim) {
    if (format_ != OutputFormat::kJson) return BeginWith(text);
    Begin();
    char* p = Room(text.size() + 2);
    *p = '"';
    CopyShort(p + 1, text);  // also an empty view, whose data() may be null
    p[text.size() + 1] = '"';
    used_ += text.size() + 2;
    return;
  }
  Begin();
  Flush();
  switch (format_) {
    case OutputFormat::kTsv:
      AppendTsvField(out_, text);
      return;
    case OutputFormat::kCsv:
      AppendCsvField(out_, text);
      return;
    case OutputFormat::kJson:
      AppendJsonString(out_, text);
      return;
  }
}

void RowWriter::PlainText(std::string_view text) {
  if (format_ != OutputFormat::kJson) return BeginWith(text);
  Begin();
  Put("\"");
  Put(text);
  Put("\"");
}

void RowWriter::Number(std::string_view text) { BeginWith(text); }

void RowWriter::Absent() {
  Begin();
  if (format_ == OutputFormat::kJson) Put(kJsonNull);
}

void RowWriter::Fixed(std::optional<double> value, int decimals) {
  if (!value) return Absent();
  char* p = nullptr;
  if (format_ == OutputFormat::kJson) {
    Begin();
    p = Room(kFixedTextRoom);
  } else {
    p = Room(kFixedTextRoom + 1);
    if (column_++ != 0) *p++ = separator_;
  }
  const auto start = static_cast<std::size_t>(p - buffer_);
  const auto bits = compat::BitCast<uint64_t>(*value);
  for (const Written& w : written_) {
    if (w.bits == bits && w.decimals == decimals) {
      CopyShort(p, std::string_view(buffer_ + w.offset, w.size));
      used_ = start + w.size;
      return;
    }
  }
  char* end = format_ == OutputFormat::kJson ? WriteShortest(p, *value) : WriteFixed(p, *value, decimals);
  const auto size = static_cast<std::size_t>(end - p);
  written_[nextWritten_] = {bits, decimals, start, size};
  nextWritten_ = (nextWritten_ + 1) % kRemembered;
  used_ = start + size;
}

void RowWriter::Integer(int64_t value) {
  Begin();
  char* p = Room(kShortestTextRoom);
  used_ += static_cast<std::size_t>(WriteInteger(p, value) - p);
}

void RowWriter::End() {
  assert(column_ == table_.columns_.size());
  Put(format_ == OutputFormat::kJson ? "}" : table_.LineEnd());
  Flush();
}

}  // namespace tarsevo::batch
