#include "cli/thermo/thermo_rows.h"

#include "thermo/prepared_conditions.h"

namespace tarsevo::cli {
namespace {

// Room to reserve per row: the figures, and in JSON the keys too.
constexpr std::size_t kOutputPerRow = 240;
constexpr std::size_t kJsonOutputPerRow = 640;

// The conditions prepared for each pair of phosphate flags: [2 x 5' + 3'].
using PreparedByEnds = std::array<thermo::PreparedConditions, 4>;

PreparedByEnds PrepareEachEnds(const thermo::Conditions& conditions) {
  PreparedByEnds prepared;
  for (int ends = 0; ends < 4; ++ends) {
    thermo::Conditions c = conditions;
    c.phosphate5 = (ends & 2) != 0;
    c.phosphate3 = (ends & 1) != 0;
    prepared[static_cast<std::size_t>(ends)] = thermo::Prepare(c);
  }
  return prepared;
}

class ThermoRowWorker final : public batch::RowWorker {
 public:
  ThermoRowWorker(const thermo::Conditions& conditions, const batch::TableFormat& table, int decimals)
      : prepared_(PrepareEachEnds(conditions)), table_(table), decimals_(decimals) {}

  bool AppendRow(std::span<const batch::BatchOligo> oligos, std::string& out) override {
    const batch::BatchOligo& oligo = oligos.front();
    const std::string_view sequence = batch::TrimBlanks(std::string_view(oligo.sequence.data(), oligo.sequence.size()));
    const auto ends = static_cast<std::size_t>((oligo.phosph5 ? 2 : 0) + (oligo.phosph3 ? 1 : 0));
    const thermo::OligoFigures figures = thermo::ComputeOligo(sequence, prepared_[ends]);
    AppendThermoRow(table_, out, oligo.name, sequence, figures, decimals_);
    return figures.error == thermo::OligoError::kNone;
  }

 private:
  PreparedByEnds prepared_;
  const batch::TableFormat& table_;
  int decimals_;
};

}  // namespace

void AddThermoConditions(batch::MethodAndConditions& method, const thermo::Conditions& c) {
  method.Choice("table", thermo::NnTableName(c.table), thermo::NnTableReference(c.table));
  method.Choice("salt", thermo::SaltModelName(c.salt), thermo::SaltModelReference(c.salt));
  method.Number("na_mm", c.naMm);
  method.Number("k_mm", c.kMm);
  method.Number("tris_mm", c.trisMm);
  method.Number("mg_mm", c.mgMm);
  method.Number("dntp_mm", c.dntpMm);
  method.Number("dna_nm", c.strandNm);
  method.Number("dmso_percent", c.dmsoPercent);
  method.Number("dmso_factor", c.dmsoFactor);
  method.Number("formamide_percent", c.formamidePercent);
  method.Choice("self", thermo::SelfComplementarityName(c.self));
  method.Flag("phosphate_5", c.phosphate5);
  method.Flag("phosphate_3", c.phosphate3);
}

void AppendThermoRow(const batch::TableFormat& table, std::string& out, std::string_view name,
                     std::string_view sequence, const thermo::OligoFigures& f, int decimals) {
  batch::RowWriter row(table, out);
  row.Text(name);
  // Unless a byte was no base, the sequence is letters only, which no format escapes.
  if (f.error == thermo::OligoError::kNotABase) {
    row.Text(sequence);
  } else {
    row.PlainText(sequence);
  }
  row.Integer(f.length);
  row.Fixed(f.gcPercent, kGcPercentDecimals);
  row.Fixed(f.tm, decimals);
  row.Fixed(f.dh, decimals);
  row.Fixed(f.ds, decimals);
  row.Fixed(f.dg37, decimals);
  row.Fixed(f.tmMin, decimals);
  row.Fixed(f.tmMax, decimals);
  row.Fixed(f.mw, kWeightDecimals);
  row.Fixed(f.mwMin, kWeightDecimals);
  row.Fixed(f.mwMax, kWeightDecimals);
  row.Fixed(f.monoisotopicMass, kMonoisotopicDecimals);
  row.Fixed(f.eps260, kExtinctionDecimals);
  row.Fixed(f.eps260Min, kExtinctionDecimals);
  row.Fixed(f.eps260Max, kExtinctionDecimals);
  row.Fixed(f.eps260Duplex, kExtinctionDecimals);
  row.Fixed(f.nmolPerOd, kNmolPerOdDecimals);
  row.Fixed(f.ugPerOd, kUgPerOdDecimals);
  row.Text(f.message);
  row.End();
}

ThermoRowKind::ThermoRowKind(const ThermoOptions& options)
    : conditions_(options.conditions),
      decimals_(options.decimals),
      table_(options.format, kThermoColumns),
      method_("thermo") {
  thermo::Prepare(conditions_);  // rejects invalid conditions here rather than in a worker
  AddThermoConditions(method_, conditions_);
}

void ThermoRowKind::AppendHeader(std::string& out) const { batch::AppendTableStart(method_, table_, out); }

void ThermoRowKind::AppendFooter(std::string& out) const { batch::AppendTableEnd(table_, out); }

std::unique_ptr<batch::RowWorker> ThermoRowKind::MakeWorker() const {
  return std::make_unique<ThermoRowWorker>(conditions_, table_, decimals_);
}

std::size_t ThermoRowKind::OutputBytesPerRow() const {
  return table_.Format() == OutputFormat::kJson ? kJsonOutputPerRow : kOutputPerRow;
}

}  // namespace tarsevo::cli
