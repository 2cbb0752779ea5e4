#include "cli/structure/structure_rows.h"

#include "cli/structure/structure_figures.h"
#include "thermo/structure/structure_workspace.h"
#include "thermo/structure/variants.h"

namespace tarsevo::cli {
namespace {

using thermo::Structure;

// Room to reserve per row beyond its name and sequence: eight figures and a
// hairpin of up to 60 nt, and in JSON the keys too.
constexpr std::size_t kOutputPerRow = 160;
constexpr std::size_t kJsonOutputPerRow = 400;

class StructureRowWorker final : public batch::RowWorker {
 public:
  StructureRowWorker(const thermo::StructureSetting& setting, const batch::TableFormat& table, int decimals)
      : setting_(setting), table_(table), decimals_(decimals) {}

  bool AppendRow(std::span<const batch::BatchOligo> oligos, std::string& out) override {
    const batch::BatchOligo& oligo = oligos.front();
    const std::string_view sequence = batch::TrimBlanks(std::string_view(oligo.sequence.data(), oligo.sequence.size()));
    const auto variants = thermo::ParseVariants(sequence);
    if (!variants.ok()) return Failed(oligo, sequence, variants.error().message, out);
    const auto hairpin = thermo::WorstHairpin(variants.value(), setting_, workspace_);
    if (!hairpin.ok()) return Failed(oligo, sequence, hairpin.error().message, out);
    const auto self = thermo::WorstSelfDimers(variants.value(), setting_, workspace_);
    if (!self.ok()) return Failed(oligo, sequence, self.error().message, out);
    structures_.hairpin = hairpin.value().hairpin;
    structures_.hairpinVariant.clear();
    if (!variants.value().plain()) structures_.hairpinVariant = VariantText(variants.value(), hairpin.value().variant);
    structures_.selfAny = self.value().dimers.any;
    structures_.selfEnd = self.value().dimers.end1;
    AppendStructureRow(table_, out, oligo.name, sequence, structures_, {}, decimals_, scratch_);
    return true;
  }

 private:
  bool Failed(const batch::BatchOligo& oligo, std::string_view sequence, std::string_view error, std::string& out) {
    AppendStructureRow(table_, out, oligo.name, sequence, structures_, error, decimals_, scratch_);
    return false;
  }

  thermo::StructureSetting setting_;
  const batch::TableFormat& table_;
  int decimals_;
  thermo::StructureWorkspace workspace_;
  OligoStructures structures_;
  std::string scratch_;
};

}  // namespace

void AppendStructureRow(const batch::TableFormat& table, std::string& out, std::string_view name,
                        std::string_view sequence, const OligoStructures& s, std::string_view error, int decimals,
                        std::string& scratch) {
  static const OligoStructures kNone;
  const OligoStructures& shown = error.empty() ? s : kNone;
  batch::RowWriter row(table, out);
  row.Text(name);
  row.Text(sequence);
  row.Fixed(shown.hairpin.tmC, decimals);
  row.Fixed(FigureOf(shown.hairpin, &Structure::dG), decimals);
  row.Fixed(FigureOf(shown.hairpin, &Structure::dH), decimals);
  row.Fixed(FigureOf(shown.hairpin, &Structure::dS), decimals);
  if (shown.hairpin.found) {
    scratch.clear();
    thermo::AppendStructureText(shown.hairpin, scratch);
    if (!shown.hairpinVariant.empty()) scratch.append(" (").append(shown.hairpinVariant).append(")");
    row.Text(scratch);
  } else {
    row.Absent();
  }
  row.Fixed(shown.selfAny.tmC, decimals);
  row.Fixed(FigureOf(shown.selfAny, &Structure::dG), decimals);
  row.Fixed(shown.selfEnd.tmC, decimals);
  row.Fixed(FigureOf(shown.selfEnd, &Structure::dG), decimals);
  row.Text(error);
  row.End();
}

StructureRowKind::StructureRowKind(const thermo::Valid<thermo::StructureConditions>& conditions,
                                   const StructureOptions& options)
    : TableRowKind(options.table.format, kStructureColumns, StructureMethod("structure", options),
                   options.table.methodLine, {kOutputPerRow, kJsonOutputPerRow}),
      conditions_(conditions),
      decimals_(options.table.decimals) {}

std::unique_ptr<batch::RowWorker> StructureRowKind::MakeWorker() const {
  return std::make_unique<StructureRowWorker>(thermo::Prepare(conditions_), Table(), decimals_);
}

}  // namespace tarsevo::cli
