#include "cli/row_format.h"

#include "cli/field_encoding.h"

namespace tarsevo::cli {
namespace {

constexpr std::string_view kTsvLineEnd = "\n";
constexpr std::string_view kCsvLineEnd = "\r\n";  // RFC 4180 records end in CR LF

// The columns written as they are (see AppendRow): length .. complement_5to3.
constexpr std::size_t kFirstPlainColumn = 2;
constexpr std::size_t kLastPlainColumn = 15;
constexpr bool IsPlainColumn(std::size_t i) { return i >= kFirstPlainColumn && i <= kLastPlainColumn; }

using Encoder = void (*)(std::string&, std::string_view);

// A line of fields joined by `separator`; the plain columns as they are,
// the others through `encode`.
void AppendLine(std::string& out, const RowTexts& fields, char separator, std::string_view lineEnd, Encoder encode,
                bool allEncoded) {
  for (std::size_t i = 0; i < kColumnCount; ++i) {
    if (i != 0) out += separator;
    if (IsPlainColumn(i) && !allEncoded) {
      out.append(fields[i]);
    } else {
      encode(out, fields[i]);
    }
  }
  out.append(lineEnd);
}

// The JSON object keys with their quotes and colons, and the commas between
// members: "{\"name\":", ",\"sequence\":", ...
std::array<std::string, kColumnCount> JsonKeyPrefixes() {
  std::array<std::string, kColumnCount> prefixes;
  for (std::size_t i = 0; i < kColumnCount; ++i) {
    prefixes[i].assign(1, i == 0 ? '{' : ',');
    AppendJsonString(prefixes[i], kColumnNames[i]);
    prefixes[i] += ':';
  }
  return prefixes;
}

void AppendJsonObject(std::string& out, const RowTexts& fields) {
  static const std::array<std::string, kColumnCount> kPrefixes = JsonKeyPrefixes();
  out += '\n';
  for (std::size_t i = 0; i < kColumnCount; ++i) {
    out.append(kPrefixes[i]);
    if (IsPlainColumn(i)) {
      out += '"';
      out.append(fields[i]);
      out += '"';
    } else {
      AppendJsonString(out, fields[i]);
    }
  }
  out += '}';
}

}  // namespace

RowTexts RowFields(std::string_view name, std::string_view sequence, const OligoRow& row) {
  const RowFigures& f = *row.figures;
  if (!f.Ok()) return {name, sequence, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, f.Error()};
  return {name,
          sequence,
          f.Text(Figure::Length),
          f.Text(Figure::CountA),
          f.Text(Figure::CountC),
          f.Text(Figure::CountG),
          f.Text(Figure::CountT),
          f.Text(Figure::GcContent),
          f.Text(Figure::MolWeight),
          f.Text(Figure::BasicTm),
          f.Text(Figure::SaltAdjustedTm),
          f.Text(Figure::Od),
          f.Text(Figure::Conc2),
          f.Text(Figure::Conc3),
          row.complement3to5,
          row.complement5to3,
          std::string_view()};
}

void AppendHeader(OutputFormat format, std::string& out) {
  switch (format) {
    case OutputFormat::Tsv:
      AppendLine(out, kColumnNames, '\t', kTsvLineEnd, AppendTsvField, true);
      return;
    case OutputFormat::Csv:
      AppendLine(out, kColumnNames, ',', kCsvLineEnd, AppendCsvField, true);
      return;
    case OutputFormat::Json:
      out += '[';
      return;
  }
}

void AppendRow(OutputFormat format, std::string& out, const RowTexts& fields) {
  switch (format) {
    case OutputFormat::Tsv:
      AppendLine(out, fields, '\t', kTsvLineEnd, AppendTsvField, false);
      return;
    case OutputFormat::Csv:
      AppendLine(out, fields, ',', kCsvLineEnd, AppendCsvField, false);
      return;
    case OutputFormat::Json:
      AppendJsonObject(out, fields);
      return;
  }
}

std::string_view RowSeparator(OutputFormat format) { return format == OutputFormat::Json ? "," : ""; }

void AppendFooter(OutputFormat format, std::string& out) {
  if (format == OutputFormat::Json) out += "\n]\n";
}

}  // namespace tarsevo::cli
