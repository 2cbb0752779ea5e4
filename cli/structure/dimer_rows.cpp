#include "cli/structure/dimer_rows.h"

#include <algorithm>
#include <array>
#include <utility>

#include "cli/structure/structure_figures.h"
#include "thermo/structure/report.h"
#include "thermo/structure/structure_workspace.h"

namespace tarsevo::cli {
namespace {

using thermo::Structure;

constexpr char kFieldSeparator = '\t';

// Room to reserve per row beyond its names and sequences: six figures and a
// structure, and in JSON the keys too; per input byte the sequences again in
// the structure.
constexpr std::size_t kOutputPerRow = 100;
constexpr std::size_t kJsonOutputPerRow = 300;
constexpr std::size_t kOutputPerInputByte = 2;

// The rows the kind adds: a pair, its row's name on the first oligo; or one
// oligo that is no pair (a line of another number of fields, a FASTA record,
// a file of one oligo), its text as read on it.
constexpr std::size_t kPairOligos = 2;

std::string NotAPairMessage(std::string_view text) {
  const auto fields = static_cast<std::size_t>(std::count(text.begin(), text.end(), kFieldSeparator)) + 1;
  std::string message = "expected SEQ1<TAB>SEQ2 or NAME<TAB>SEQ1<TAB>SEQ2, found " + std::to_string(fields) +
                        (fields == 1 ? " field" : " fields");
  if (fields == 1) message += "; to check every pair of a list of oligos, use --all";
  return message;
}

constexpr std::string_view kListLineHint =
    " (a list of NAME<TAB>SEQUENCE is read as pairs of sequences; to check every pair of its oligos, use --all)";

constexpr std::string_view kOneSequenceRow =
    "a table row with one sequence: give the columns sequence1 and sequence2 for pairs, or use --all to check "
    "every pair of the table's oligos";

class DimerRowWorker final : public batch::RowWorker {
 public:
  DimerRowWorker(const thermo::StructureSetting& setting, const batch::TableFormat& table, int decimals,
                 std::optional<double> minTm)
      : setting_(setting), table_(table), decimals_(decimals), minTm_(minTm) {}

  bool AppendRow(std::span<const batch::BatchOligo> oligos, std::string& out) override {
    const batch::BatchOligo& first = oligos.front();
    const std::string_view text1(first.sequence.data(), first.sequence.size());
    if (oligos.size() != kPairOligos) {
      // A row that is no pair: the kind's note says why.
      AppendDimerRow(table_, out, first.name, text1, {}, {}, first.note, decimals_, scratch_);
      return false;
    }
    const std::string_view sequence1 = batch::TrimBlanks(text1);
    const std::string_view sequence2 =
        batch::TrimBlanks(std::string_view(oligos[1].sequence.data(), oligos[1].sequence.size()));
    const auto pair = thermo::ReadPair(sequence1, sequence2, first.note);
    if (!pair.ok()) return Failed(first.name, sequence1, sequence2, pair.error(), out);
    const auto report = thermo::ReportPair(pair.value(), setting_, workspace_);
    if (!report.ok()) return Failed(first.name, sequence1, sequence2, report.error().message, out);
    if (minTm_ && !thermo::ReachesTm(report.value().dimers, *minTm_)) return true;  // left out
    AppendDimerRow(table_, out, first.name, sequence1, sequence2, report.value(), {}, decimals_, scratch_);
    return true;
  }

 private:
  bool Failed(std::string_view name, std::string_view sequence1, std::string_view sequence2, std::string_view error,
              std::string& out) {
    AppendDimerRow(table_, out, name, sequence1, sequence2, {}, error, decimals_, scratch_);
    return false;
  }

  thermo::StructureSetting setting_;
  const batch::TableFormat& table_;
  int decimals_;
  std::optional<double> minTm_;
  thermo::StructureWorkspace workspace_;
  std::string scratch_;
};

}  // namespace

std::optional<LinePair> ReadPairLine(std::string_view line) {
  line = line.substr(0, line.find_last_not_of(" \t") + 1);
  const std::size_t tab1 = line.find(kFieldSeparator);
  if (tab1 == std::string_view::npos) return std::nullopt;
  const std::size_t tab2 = line.find(kFieldSeparator, tab1 + 1);
  if (tab2 == std::string_view::npos) return LinePair{{}, line.substr(0, tab1), line.substr(tab1 + 1)};
  if (line.find(kFieldSeparator, tab2 + 1) != std::string_view::npos) return std::nullopt;
  return LinePair{line.substr(0, tab1), line.substr(tab1 + 1, tab2 - tab1 - 1), line.substr(tab2 + 1)};
}

void AppendDimerRow(const batch::TableFormat& table, std::string& out, std::string_view name,
                    std::string_view sequence1, std::string_view sequence2, const thermo::PairReport& report,
                    std::string_view error, int decimals, std::string& scratch) {
  static const thermo::PairReport kNone;
  const thermo::PairReport& shown = error.empty() ? report : kNone;
  batch::RowWriter row(table, out);
  row.Text(name);
  row.Text(sequence1);
  row.Text(sequence2);
  for (const Structure* s : {&shown.dimers.any, &shown.dimers.end1, &shown.dimers.end2}) {
    row.Fixed(s->tmC, decimals);
    row.Fixed(thermo::FigureOf(*s, &Structure::dG), decimals);
  }
  if (thermo::HighestTm(shown.dimers) != nullptr) {
    scratch.clear();
    thermo::AppendDimerText(shown, scratch);
    row.Text(scratch);
  } else {
    row.Absent();
  }
  row.Text(error);
  row.End();
}

batch::MethodAndConditions DimerMethod(const StructureOptions& options) {
  batch::MethodAndConditions method = StructureMethod("dimer", options);
  method.Choice("pairs", options.all ? "all" : "lines");
  if (options.minTm) method.Number("min_tm_c", *options.minTm);
  return method;
}

DimerRowKind::DimerRowKind(const thermo::Valid<thermo::StructureConditions>& conditions,
                           const StructureOptions& options)
    : TableRowKind(options.table.format, kDimerColumns, DimerMethod(options), options.table.methodLine,
                   {kOutputPerRow, kJsonOutputPerRow}),
      conditions_(conditions),
      decimals_(options.table.decimals),
      minTm_(options.minTm),
      all_(options.all) {}

std::unique_ptr<batch::RowWorker> DimerRowKind::MakeWorker() const {
  return std::make_unique<DimerRowWorker>(thermo::Prepare(conditions_), Table(), decimals_, minTm_);
}

std::size_t DimerRowKind::OutputBytesPerInputByte() const { return kOutputPerInputByte; }

void DimerRowKind::TakeOligo(const batch::InputOligo& oligo, batch::RowSink& rows) {
  if (all_) {
    starts_.push_back(texts_.size());
    texts_.append(oligo.name);
    starts_.push_back(texts_.size());
    texts_.append(oligo.sequence);
    return;
  }
  // A list line, named by its number when it gives no name; else a FASTA
  // record or a file, named as read.
  std::array<char, 24> digits;
  const bool fromLine = !oligo.line.empty();
  const std::string_view text = fromLine ? oligo.line : oligo.sequence;
  const std::string_view name = fromLine ? batch::NumberName(oligo.number, digits) : oligo.name;
  if (oligo.tableRow) {
    if (oligo.partner.empty()) {
      const batch::InputOligo notAPair{.name = oligo.name, .sequence = oligo.sequence, .note = kOneSequenceRow};
      rows.AddRow({&notAPair, 1});
      return;
    }
    const batch::InputOligo both[kPairOligos] = {{oligo.name, oligo.sequence}, {{}, oligo.partner}};
    rows.AddRow(both);
    return;
  }
  const std::optional<LinePair> pair = ReadPairLine(text);
  if (!pair) {
    const std::string message = NotAPairMessage(text);
    const batch::InputOligo notAPair{.name = name, .sequence = text, .note = message};
    rows.AddRow({&notAPair, 1});
    return;
  }
  // A line of two fields may be a primer list's NAME<TAB>SEQUENCE read as a
  // pair: should its first field be no sequence, the row says what to do.
  const std::string_view hint = pair->name.empty() && fromLine ? kListLineHint : std::string_view();
  const batch::InputOligo both[kPairOligos] = {
      {.name = pair->name.empty() ? name : pair->name, .sequence = pair->sequence1, .note = hint},
      {.name = {}, .sequence = pair->sequence2}};
  rows.AddRow(both);
}

void DimerRowKind::EndOfInput(batch::RowSink& rows) {
  if (!all_) return;
  const std::size_t count = starts_.size() / 2;
  starts_.push_back(texts_.size());
  const auto text = [this](std::size_t k) {
    return std::string_view(texts_).substr(starts_[k], starts_[k + 1] - starts_[k]);
  };
  // Each oligo checked once: one row for each that the engine cannot take,
  // in input order, and the pairs of the others.
  std::vector<std::size_t> good;
  good.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (const std::optional<std::string> error = thermo::PanelOligoError(batch::TrimBlanks(text(2 * i + 1)))) {
      const batch::InputOligo bad{.name = text(2 * i), .sequence = text(2 * i + 1), .note = *error};
      rows.AddRow({&bad, 1});
    } else {
      good.push_back(i);
    }
  }
  for (std::size_t a = 0; a < good.size(); ++a) {
    for (std::size_t b = a + 1; b < good.size(); ++b) {
      const std::size_t i = good[a], j = good[b];
      rowName_.assign(text(2 * i)).append(thermo::kPairNameJoint).append(text(2 * j));
      const batch::InputOligo both[kPairOligos] = {{rowName_, text(2 * i + 1)}, {{}, text(2 * j + 1)}};
      rows.AddRow(both);
    }
  }
}

}  // namespace tarsevo::cli
