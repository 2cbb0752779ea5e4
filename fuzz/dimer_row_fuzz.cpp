// Fuzzes the dimer rows: the first bytes choose the conditions (each
// concentration over a wide range of magnitudes, sometimes negative or zero,
// the temperature, the loop limit), the decimals, --all and --min-tm; the
// rest is the input, any bytes, read as tarsevo-cli dimer reads a list
// (pair lines, or under --all the oligos of a list). MeltingConditions the engine
// rejects are skipped; for the others the batch must run without a crash and
// give the same rows in TSV, CSV and JSON, each row with its 11 fields, every
// figure empty (null in JSON) or a finite number in the format's own
// notation, never NaN or infinity, every Tm above absolute zero, and the
// structure made only of '.', '(', ')' and one '&', its pairs balanced, then
// the variants of degenerate strands in parentheses.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_run.h"
#include "batch/number_format.h"
#include "cli/structure/dimer_rows.h"
#include "row_checks.h"

namespace {

using namespace tarsevo;
using fuzzing::Bytes;
using fuzzing::Check;
using fuzzing::IsFixedNumber;
using fuzzing::IsJsonNumber;

constexpr std::size_t kConditionBytes = 16;
constexpr std::size_t kMaxPanelBytes = 128;  // under --all: at most 64 oligos, 2016 pairs
constexpr std::size_t kFirstFigure = 3;      // any_tm .. end2_dg
constexpr std::size_t kLastFigure = 8;
constexpr std::size_t kStructureColumn = 9;
constexpr double kAbsoluteZeroC = -273.15;

// A figure of the column `k`; a Tm (any_tm, end1_tm, end2_tm) lies above
// absolute zero, which JSON's full precision shows (TSV and CSV round).
void CheckFigure(std::string_view field, bool json, std::size_t k) {
  if (json ? field == "null" : field.empty()) return;
  Check(json ? IsJsonNumber(field) : IsFixedNumber(field));
  const double value = std::strtod(std::string(field).c_str(), nullptr);
  Check(std::isfinite(value));
  if (json && (k - kFirstFigure) % 2 == 0) Check(value > kAbsoluteZeroC);
}

// A structure: strand 1, '&', strand 2, pairs balanced, then for degenerate
// strands " (VARIANT1&VARIANT2)" of the structure's lengths; or nothing.
void CheckStructure(std::string_view text) {
  if (text.empty()) return;
  if (const std::size_t open = text.find(" ("); open != std::string_view::npos) {
    const std::string_view variants = text.substr(open + 2);
    text = text.substr(0, open);
    Check(variants.ends_with(')'));
    Check(variants.substr(0, variants.size() - 1).find_first_not_of("ACGT&") == std::string_view::npos);
    Check(variants.find('&') == text.find('&') && variants.size() == text.size() + 1);
  }
  Check(text.find_first_not_of(".()&") == std::string_view::npos);
  const std::size_t joint = text.find('&');
  Check(joint != std::string_view::npos && text.find('&', joint + 1) == std::string_view::npos);
  const std::string_view first = text.substr(0, joint), second = text.substr(joint + 1);
  Check(first.find(')') == std::string_view::npos && second.find('(') == std::string_view::npos);
  Check(std::count(first.begin(), first.end(), '(') == std::count(second.begin(), second.end(), ')'));
}

// The records of a table, each split into its fields: TSV at LF and tabs
// (texts are escaped), CSV by RFC 4180 (quoted fields may hold anything).
std::vector<std::vector<std::string>> Records(std::string_view text, batch::OutputFormat format) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record(1);
  const char separator = format == batch::OutputFormat::kTsv ? '\t' : ',';
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (format == batch::OutputFormat::kCsv && c == '"' && record.back().empty()) {
      for (++i; i < text.size() && !(text[i] == '"' && (i + 1 == text.size() || text[i + 1] != '"')); ++i) {
        if (text[i] == '"') ++i;
        record.back() += text[i];
      }
      Check(i < text.size());
    } else if (c == separator) {
      record.emplace_back();
    } else if (c == '\n' || (format == batch::OutputFormat::kCsv && c == '\r')) {
      if (c == '\r') Check(i + 1 < text.size() && text[++i] == '\n');
      records.push_back(std::move(record));
      record.assign(1, std::string());
    } else {
      record.back() += c;
    }
  }
  Check(record.size() == 1 && record.front().empty());  // the last record is ended
  return records;
}

// The rows of a table: after the conditions line and the header, 11 fields each.
std::vector<std::vector<std::string>> TableRows(const std::string& out, batch::OutputFormat format) {
  std::vector<std::vector<std::string>> records = Records(out, format);
  // TSV: the method line, then the header; CSV: the header.
  const std::size_t header = format == batch::OutputFormat::kTsv ? 1 : 0;
  Check(records.size() > header);
  Check(records[header].size() == cli::kDimerColumnCount);
  records.erase(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(header + 1));
  for (const auto& row : records) {
    Check(row.size() == cli::kDimerColumnCount);
    for (std::size_t k = kFirstFigure; k <= kLastFigure; ++k) CheckFigure(row[k], false, k);
    CheckStructure(row[kStructureColumn]);
  }
  return records;
}

// The figures and structures of the JSON rows, found by their keys (a key's
// quotes cannot occur unescaped inside a string); returns the row count.
std::size_t CheckJson(const std::string& out) {
  Check(out.starts_with("{\"conditions\":{") && out.ends_with("\n]}\n"));
  std::size_t rows = 0;
  for (std::size_t at = out.find("\n{\"name\":"); at != std::string::npos; at = out.find("\n{\"name\":", at + 1)) {
    ++rows;
    const std::size_t end = out.find("\"error\":", at);
    Check(end != std::string::npos);
    for (std::size_t k = kFirstFigure; k <= kLastFigure; ++k) {
      const std::string key = ",\"" + std::string(cli::kDimerColumns[k]) + "\":";
      const std::size_t field = out.find(key, at);
      Check(field < end);
      const std::size_t from = field + key.size();
      CheckFigure(std::string_view(out).substr(from, out.find(',', from) - from), true, k);
    }
  }
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Bytes bytes(data, size);
  cli::StructureOptions options;
  thermo::ConditionSet& c = options.conditions;
  c.solution.sodiumMm = bytes.Amount();
  c.solution.magnesiumMm = bytes.Amount();
  c.solution.dntpMm = bytes.Amount();
  c.solution.strandNm = bytes.Amount();
  c.solution.temperatureC = (bytes.Next() * 256 + bytes.Next()) / 40.0 - 300.0;  // -300 .. 1338 degC
  c.maxLoop = bytes.Next() % 36 - 2;                                             // -2 .. 33
  options.table.decimals = bytes.Next() % (batch::kMaxDecimals + 1);
  const uint8_t choices = bytes.Next();
  options.all = (choices & 1) != 0;
  if ((choices & 2) != 0) options.minTm = (bytes.Next() - 128) * 1.5;
  const std::size_t skipped = size < kConditionBytes ? size : kConditionBytes;
  std::string input(reinterpret_cast<const char*>(data) + skipped, size - skipped);
  if (options.all && input.size() > kMaxPanelBytes) input.resize(kMaxPanelBytes);

  const auto checked = thermo::CheckForStructure(c);
  if (!checked.ok()) return 0;  // conditions the search cannot take
  std::vector<std::string> outputs;
  for (const batch::OutputFormat format :
       {batch::OutputFormat::kTsv, batch::OutputFormat::kCsv, batch::OutputFormat::kJson}) {
    options.table.format = format;
    cli::DimerRowKind kind(checked.value(), options);
    batch::StringByteSource source(input);
    batch::StringByteSink output;
    batch::StringByteSink errors;
    const int status = batch::RunRows(kind, {}, {source, output, errors}, {.workerThreads = 1});
    Check(status == batch::kExitSuccess || status == batch::kExitRowFailed);
    outputs.push_back(output.Text());
  }
  const auto tsv = TableRows(outputs[0], batch::OutputFormat::kTsv);
  const auto csv = TableRows(outputs[1], batch::OutputFormat::kCsv);
  Check(csv.size() == tsv.size());
  for (std::size_t i = 0; i < tsv.size(); ++i) {
    for (std::size_t k = kFirstFigure; k <= kStructureColumn; ++k) Check(csv[i][k] == tsv[i][k]);
  }
  Check(CheckJson(outputs[2]) == tsv.size());
  return 0;
}
