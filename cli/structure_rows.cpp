#include "cli/structure_rows.h"

#include "cli/structure_figures.h"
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

class StructureRowWorker final : public RowWorker {
 public:
  StructureRowWorker(const thermo::StructureConditions& conditions, const TableFormat& table, int decimals)
      : conditions_(conditions), table_(table), decimals_(decimals) {}

  bool AppendRow(std::span<const BatchOligo> oligos, std::string& out) override {
    const BatchOligo& oligo = oligos.front();
    const std::string_view sequence = TrimBlanks(std::string_view(oligo.sequence.data(), oligo.sequence.size()));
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
  const TableFormat& table_;
  int decimals_;
  thermo::StructureWorkspace workspace_;
  OligoStructures structures_;
  std::string scratch_;
};

}  // namespace

void AppendStructureRow(const TableFormat& table, std::string& out, std::string_view name, std::string_view sequence,
                        const OligoStructures& s, std::string_view error, int decimals, std::string& scratch) {
  static const OligoStructures kNone;
  const OligoStructures& shown = error.empty() ? s : kNone;
  RowWriter row(table, out);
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

StructureRowKind::StructureRowKind(const StructureOptions& options)
    : conditions_(options.conditions),
      decimals_(options.decimals),
      table_(options.format, kStructureColumns),
      method_("structure") {
  thermo::CheckConditions(conditions_);  // rejects invalid conditions here rather than in a worker
  AddStructureConditions(method_, conditions_);
}

void StructureRowKind::AppendHeader(std::string& out) const { AppendTableStart(method_, table_, out); }

void StructureRowKind::AppendFooter(std::string& out) const { AppendTableEnd(table_, out); }

std::unique_ptr<RowWorker> StructureRowKind::MakeWorker() const {
  return std::make_unique<StructureRowWorker>(conditions_, table_, decimals_);
}

std::size_t StructureRowKind::OutputBytesPerRow() const {
  return table_.Format() == OutputFormat::Json ? kJsonOutputPerRow : kOutputPerRow;
}

}  // namespace tarsevo::cli
