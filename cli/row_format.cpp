#include "cli/row_format.h"

#include <cassert>

#include "cli/field_encoding.h"
#include "cli/number_format.h"

namespace tarsevo::cli {
namespace {

constexpr std::string_view kTsvLineEnd = "\n";
constexpr std::string_view kCsvLineEnd = "\r\n";  // RFC 4180 records end in CR LF
constexpr std::string_view kJsonNull = "null";

}  // namespace

TableFormat::TableFormat(OutputFormat format, std::span<const std::string_view> columns)
    : format_(format), columns_(columns.begin(), columns.end()) {
  if (format_ != OutputFormat::Json) return;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    std::string prefix = i == 0 ? "\n{" : ",";
    AppendJsonString(prefix, columns_[i]);
    prefix += ':';
    jsonPrefixes_.push_back(std::move(prefix));
  }
}

void TableFormat::AppendHeaderLine(std::string& out) const {
  if (format_ == OutputFormat::Json) return;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (format_ == OutputFormat::Tsv) {
      if (i != 0) out += '\t';
      AppendTsvField(out, columns_[i]);
    } else {
      if (i != 0) out += ',';
      AppendCsvField(out, columns_[i]);
    }
  }
  out.append(LineEnd());
}

std::string_view TableFormat::LineEnd() const { return format_ == OutputFormat::Csv ? kCsvLineEnd : kTsvLineEnd; }

std::string_view RowSeparator(OutputFormat format) { return format == OutputFormat::Json ? "," : ""; }

void RowWriter::Begin() {
  assert(column_ < table_.columns_.size());
  switch (table_.format_) {
    case OutputFormat::Tsv:
      if (column_ != 0) out_ += '\t';
      break;
    case OutputFormat::Csv:
      if (column_ != 0) out_ += ',';
      break;
    case OutputFormat::Json:
      out_.append(table_.jsonPrefixes_[column_]);
      break;
  }
  ++column_;
}

void RowWriter::Text(std::string_view text) {
  Begin();
  switch (table_.format_) {
    case OutputFormat::Tsv:
      AppendTsvField(out_, text);
      return;
    case OutputFormat::Csv:
      AppendCsvField(out_, text);
      return;
    case OutputFormat::Json:
      AppendJsonString(out_, text);
      return;
  }
}

void RowWriter::PlainText(std::string_view text) {
  Begin();
  if (table_.format_ != OutputFormat::Json) {
    out_.append(text);
    return;
  }
  out_ += '"';
  out_.append(text);
  out_ += '"';
}

void RowWriter::Number(std::string_view text) {
  Begin();
  out_.append(text);
}

void RowWriter::Absent() {
  Begin();
  if (table_.format_ == OutputFormat::Json) out_.append(kJsonNull);
}

void RowWriter::Fixed(std::optional<double> value, int decimals) {
  if (!value) return Absent();
  Begin();
  if (table_.format_ == OutputFormat::Json) {
    AppendShortest(out_, *value);
  } else {
    AppendFixed(out_, *value, decimals);
  }
}

void RowWriter::Integer(int64_t value) {
  Begin();
  AppendInteger(out_, value);
}

void RowWriter::End() {
  assert(column_ == table_.columns_.size());
  if (table_.format_ == OutputFormat::Json) {
    out_ += '}';
  } else {
    out_.append(table_.LineEnd());
  }
}

}  // namespace tarsevo::cli
