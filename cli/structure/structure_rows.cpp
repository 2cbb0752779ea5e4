#include "cli/structure/structure_rows.h"

#include "cli/structure/structure_figures.h"
#include "thermo/structure/dimer.h"
#include "thermo/structure/hairpin.h"
#include "thermo/structure/strand.h"
#include "thermo/structure/structure_workspace.h"

namespace tarsevo::cli {
namespace {

using thermo::Structure;

// Room to reserve per row beyond its name and sequence: eight figures and a
// hairpin of up to 60 nt, and in JSON the keys too.
constexpr std::size_t kOutputPerRow = 160;
constexpr std::size_t kJsonOutputPerRow = 400;

class StructureRowWorker final : public batch::RowWorker {
 public:
  StructureRowWorker(const thermo::StructureConditions& conditions, const batch::TableFormat& table, int decimals)
      : conditions_(conditions), table_(table), decimals_(decimals) {}

  bool AppendRow(std::span<const batch::BatchOligo> oligos, std::string& out) override {
    const batch::BatchOligo& oligo = oligos.front();
    const std::string_view sequence = batch::TrimBlanks(std::string_view(oligo.sequence.data(), oligo.sequence.size()));
    try {
      const thermo::Strand strand = thermo::ParseStrand(sequence);
      structures_.hairpin = thermo::FindHairpin(strand, conditions_, workspace_);
      const thermo::DimerStructures self = thermo::FindSelfDimers(strand, conditions_, workspace_);
      structures_.selfAny = self.any;
      structures_.selfEnd = self.end1;
    } catch (const thermo::StructureError& e) {
      AppendStructureRow(table_, out, oligo.name, sequence, structures_, e.what(), decimals_, scratch_);
      return false;
    }
    AppendStructureRow(table_, out, oligo.name, sequence, structures_, {}, decimals_, scratch_);
    return true;
  }

 private:
  thermo::StructureConditions conditions_;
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
  row.Fixed(FigureOf(shown.hairpin, &Structure::tmC), decimals);
  row.Fixed(FigureOf(shown.hairpin, &Structure::dG), decimals);
  row.Fixed(FigureOf(shown.hairpin, &Structure::dH), decimals);
  row.Fixed(FigureOf(shown.hairpin, &Structure::dS), decimals);
  if (shown.hairpin.found) {
    scratch.clear();
    thermo::AppendStructureText(shown.hairpin, scratch);
    row.Text(scratch);
  } else {
    row.Absent();
  }
  row.Fixed(FigureOf(shown.selfAny, &Structure::tmC), decimals);
  row.Fixed(FigureOf(shown.selfAny, &Structure::dG), decimals);
  row.Fixed(FigureOf(shown.selfEnd, &Structure::tmC), decimals);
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
  return std::make_unique<StructureRowWorker>(*conditions_, Table(), decimals_);
}

}  // namespace tarsevo::cli
