// Fuzzes a thermo row: the first bytes choose the conditions (table, salt
// model, each concentration over a wide range of magnitudes, sometimes
// negative or zero, additives, the self-complementarity rule, the ends) and
// the format, the rest is the sequence, any bytes. MeltingConditions the library
// rejects are skipped; for the others the row must be written without a
// crash, and in every format each figure must be empty (null in JSON) or a
// finite number in the format's own notation: never NaN or infinity. Where
// both ends of a range are given, the lower is not above the upper.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "batch/number_format.h"
#include "cli/thermo/thermo_rows.h"
#include "row_checks.h"

namespace {

using namespace tarsevo;
using fuzzing::Bytes;
using fuzzing::Check;
using fuzzing::IsFixedNumber;
using fuzzing::IsJsonNumber;

constexpr std::size_t kConditionBytes = 26;

// The figure fields of a row in column order (length .. ug_per_od): TSV and
// CSV split at their separators (texts are escaped or quoted; the name is
// plain), JSON by the members' keys.
std::vector<std::string_view> FigureFields(std::string_view row, batch::OutputFormat format) {
  std::vector<std::string_view> fields;
  if (format == batch::OutputFormat::kJson) {
    for (std::size_t i = 2; i + 1 < cli::kThermoColumnCount; ++i) {
      const std::string key = ",\"" + std::string(cli::kThermoColumns[i]) + "\":";
      const std::size_t at = row.find(key);
      Check(at != std::string_view::npos);
      const std::string_view rest = row.substr(at + key.size());
      fields.push_back(rest.substr(0, rest.find(',')));
    }
    return fields;
  }
  const char separator = format == batch::OutputFormat::kTsv ? '\t' : ',';
  // name "f", then the sequence (quoted in CSV when it must be), then the figures.
  std::size_t at = 2;
  if (format == batch::OutputFormat::kCsv && row[at] == '"') {
    for (++at; !(row[at] == '"' && row[at + 1] != '"'); at += row[at] == '"' ? 2 : 1) {
    }
    ++at;
  } else {
    at = row.find(separator, at);
  }
  for (std::size_t i = 2; i + 1 < cli::kThermoColumnCount; ++i) {
    Check(row[at] == separator);
    const std::size_t end = row.find(separator, at + 1);
    fields.push_back(row.substr(at + 1, end - at - 1));
    at = end;
  }
  return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Bytes bytes(data, size);
  cli::ThermoOptions options;
  thermo::ConditionSet& c = options.conditions;
  c.table = thermo::kAllNnTables[bytes.Next() % thermo::kAllNnTables.size()];
  c.salt = thermo::kAllSaltModels[bytes.Next() % thermo::kAllSaltModels.size()];
  for (double* amount :
       {&c.solution.sodiumMm, &c.solution.potassiumMm, &c.solution.trisMm, &c.solution.magnesiumMm, &c.solution.dntpMm,
        &c.solution.strandNm, &c.solution.dmsoPercent, &c.dmsoFactor, &c.solution.formamidePercent}) {
    *amount = bytes.Amount();
  }
  const uint8_t choices = bytes.Next();
  c.self = static_cast<thermo::SelfComplementarity>(choices % 3);
  options.table.format = static_cast<batch::OutputFormat>(choices / 3 % 3);
  const uint8_t ends = bytes.Next();
  options.ends.phosphate5 = (ends & 1) != 0;
  options.ends.phosphate3 = (ends & 2) != 0;
  options.table.decimals = bytes.Next() % (batch::kMaxDecimals + 1);
  const auto checked = thermo::CheckForMelting(c);
  if (!checked.ok()) return 0;
  const std::size_t skipped = size < kConditionBytes ? size : kConditionBytes;
  std::string sequence(reinterpret_cast<const char*>(data) + skipped, size - skipped);

  const cli::ThermoRowKind kind(checked.value(), options);
  const auto worker = kind.MakeWorker();
  std::string out;
  const batch::BatchOligo oligo{"f", sequence, (ends & 4) != 0, (ends & 8) != 0};
  worker->AppendRow({&oligo, 1}, out);

  const std::vector<std::string_view> fields = FigureFields(out, options.table.format);
  std::vector<double> values;
  for (const std::string_view field : fields) {
    const bool absent = options.table.format == batch::OutputFormat::kJson ? field == "null" : field.empty();
    if (absent) {
      values.push_back(NAN);
      continue;
    }
    Check(options.table.format == batch::OutputFormat::kJson ? IsJsonNumber(field) : IsFixedNumber(field));
    const double value = std::strtod(std::string(field).c_str(), nullptr);
    Check(std::isfinite(value));
    values.push_back(value);
  }
  // length is figure 0; tm_min and tm_max 6 and 7, mw_min and mw_max 9 and 10,
  // eps260_min and eps260_max 13 and 14.
  for (const auto& [low, high] : {std::pair<std::size_t, std::size_t>{6, 7}, {9, 10}, {13, 14}}) {
    if (!std::isnan(values[low]) && !std::isnan(values[high])) Check(values[low] <= values[high]);
  }
  // No temperature physics forbids (JSON has the figures unrounded): none at
  // or below absolute zero, none of a duplex whose dH is not negative.
  if (options.table.format == batch::OutputFormat::kJson) {
    for (const std::size_t tm : {std::size_t{2}, std::size_t{6}, std::size_t{7}}) {
      if (!std::isnan(values[tm])) Check(values[tm] > -273.15);
    }
    if (!std::isnan(values[2])) Check(values[3] < 0);
  }
  return 0;
}
