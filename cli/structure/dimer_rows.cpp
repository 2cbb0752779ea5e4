#include "cli/structure/dimer_rows.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

#include "cli/structure/structure_figures.h"
#include "thermo/structure/structure_workspace.h"
#include "thermo/structure/variants.h"

namespace tarsevo::cli {
namespace {

using thermo::Structure;

constexpr char kFieldSeparator = '\t';
constexpr std::string_view kPairNameJoint = "+";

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

// "sequence1: MESSAGE" for a strand the engine cannot take, else nothing.
void CheckStrand(std::string_view column, std::string_view sequence, thermo::StrandVariants& strand,
                 std::string& error) {
  auto parsed = thermo::ParseVariants(sequence, thermo::kMaxTargetLength);
  if (parsed.ok()) {
    strand = std::move(parsed).value();
    return;
  }
  if (!error.empty()) error.append("; ");
  error.append(column).append(": ").append(parsed.error().message);
}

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

// Under --all, the pairs of the panel go to the workers in blocks: a row of
// two oligos whose names are the first pair's index and the index after the
// last, in decimal. A block holds up to kBlockPairs pairs, fewer where their
// weight reaches kBlockWeight: a pair weighs one row, and one more for each
// kBytesPerWeight nucleotides of its strands, so that a batch of blocks of
// long targets holds as few rows as the batch of their lines would.
constexpr std::uint64_t kBlockPairs = 64;
constexpr std::size_t kBlockWeight = 256;
constexpr std::size_t kBytesPerWeight = 256;

std::uint64_t BlockIndex(std::string_view digits) {
  std::uint64_t value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

// "V1&V2": the variants of the mode that melts highest, where either oligo
// is degenerate; else empty.
void AppendVariants(const thermo::StrandVariants& oligo1, const thermo::StrandVariants& oligo2,
                    const thermo::VariantDimers& worst, std::string& out) {
  out.clear();
  const Structure* highest = thermo::HighestTm(worst.dimers);
  if (highest == nullptr || (oligo1.plain() && oligo2.plain())) return;
  const thermo::VariantPair& pair = highest == &worst.dimers.any    ? worst.any
                                    : highest == &worst.dimers.end1 ? worst.end1
                                                                    : worst.end2;
  out.assign(thermo::VariantText(oligo1, pair.variant1)).append("&").append(thermo::VariantText(oligo2, pair.variant2));
}

class DimerRowWorker final : public batch::RowWorker {
 public:
  DimerRowWorker(const thermo::StructureSetting& setting, const batch::TableFormat& table, int decimals,
                 std::optional<double> minTm, const std::optional<thermo::PanelSearch>* panel)
      : setting_(setting), table_(table), decimals_(decimals), minTm_(minTm), panel_(panel) {}

  bool AppendRow(std::span<const batch::BatchOligo> oligos, std::string& out) override {
    const batch::BatchOligo& first = oligos.front();
    const std::string_view text1(first.sequence.data(), first.sequence.size());
    if (oligos.size() != kPairOligos) {
      // A row that is no pair: the kind's note says why.
      AppendDimerRow(table_, out, first.name, text1, {}, dimers_, first.note, decimals_, scratch_);
      return false;
    }
    if (panel_->has_value()) return AppendBlock(**panel_, {BlockIndex(first.name), BlockIndex(oligos[1].name)}, out);
    const std::string_view sequence1 = batch::TrimBlanks(text1);
    const std::string_view sequence2 =
        batch::TrimBlanks(std::string_view(oligos[1].sequence.data(), oligos[1].sequence.size()));
    error_.clear();
    thermo::StrandVariants strand1, strand2;
    CheckStrand(kDimerColumns[1], sequence1, strand1, error_);
    if (!error_.empty()) error_.append(first.note);
    CheckStrand(kDimerColumns[2], sequence2, strand2, error_);
    if (error_.empty()) {
      if (const auto lengths = thermo::DimerLengthError(strand1.first(), strand2.first())) error_ = lengths->message;
    }
    variants_.clear();
    if (error_.empty()) {
      const auto worst = thermo::WorstDimers(strand1, strand2, setting_, workspace_.structures);
      if (worst.ok()) {
        dimers_ = worst.value().dimers;
        AppendVariants(strand1, strand2, worst.value(), variants_);
      } else {
        error_ = worst.error().message;
      }
    }
    if (error_.empty() && minTm_) {
      const Structure* highest = thermo::HighestTm(dimers_);
      if (highest == nullptr || !highest->tmC || !(*highest->tmC >= *minTm_)) return true;  // left out
    }
    AppendDimerRow(table_, out, first.name, sequence1, sequence2, dimers_, error_, decimals_, scratch_, variants_);
    return error_.empty();
  }

 private:
  // The pairs of a block of the panel, joined as the batch joins rows;
  // false where any carries an error.
  bool AppendBlock(const thermo::PanelSearch& search, thermo::PairRange block, std::string& out) {
    const thermo::Panel& panel = search.panel();
    const std::string_view separator = batch::RowSeparator(table_.Format());
    bool ok = true;
    bool first = true;
    search.ForEach(block, workspace_, [&](const thermo::PanelPair& pair) {
      if (!first) out.append(separator);
      first = false;
      rowName_.assign(panel.Name(pair.oligo1)).append(kPairNameJoint).append(panel.Name(pair.oligo2));
      const std::string_view sequence1 = panel.Sequence(pair.oligo1), sequence2 = panel.Sequence(pair.oligo2);
      if (pair.error != nullptr) {
        AppendDimerRow(table_, out, rowName_, sequence1, sequence2, dimers_, pair.error->message, decimals_, scratch_);
        ok = false;
        return;
      }
      AppendVariants(panel.Oligo(pair.oligo1), panel.Oligo(pair.oligo2), *pair.dimers, variants_);
      AppendDimerRow(table_, out, rowName_, sequence1, sequence2, pair.dimers->dimers, {}, decimals_, scratch_,
                     variants_);
    });
    return ok;
  }

  thermo::StructureSetting setting_;
  const batch::TableFormat& table_;
  int decimals_;
  std::optional<double> minTm_;
  const std::optional<thermo::PanelSearch>* panel_;  // the kind's, made once every oligo is read
  thermo::PanelWorkspace workspace_;
  std::string rowName_;
  thermo::DimerStructures dimers_;
  std::string variants_;
  std::string error_;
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
                    std::string_view sequence1, std::string_view sequence2, const thermo::DimerStructures& dimers,
                    std::string_view error, int decimals, std::string& scratch, std::string_view variants) {
  static const thermo::DimerStructures kNone;
  const thermo::DimerStructures& shown = error.empty() ? dimers : kNone;
  batch::RowWriter row(table, out);
  row.Text(name);
  row.Text(sequence1);
  row.Text(sequence2);
  for (const Structure* s : {&shown.any, &shown.end1, &shown.end2}) {
    row.Fixed(s->tmC, decimals);
    row.Fixed(FigureOf(*s, &Structure::dG), decimals);
  }
  if (const Structure* highest = thermo::HighestTm(shown)) {
    scratch.clear();
    thermo::AppendStructureText(*highest, scratch);
    if (!variants.empty()) scratch.append(" (").append(variants).append(")");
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
      all_(options.all),
      shard_(options.shard) {}

std::unique_ptr<batch::RowWorker> DimerRowKind::MakeWorker() const {
  return std::make_unique<DimerRowWorker>(thermo::Prepare(conditions_), Table(), decimals_, minTm_, &search_);
}

std::size_t DimerRowKind::OutputBytesPerInputByte() const { return kOutputPerInputByte; }

void DimerRowKind::TakeOligo(const batch::InputOligo& oligo, batch::RowSink& rows) {
  if (all_) {
    panel_.Add(oligo.name, oligo.sequence);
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
  search_.emplace(panel_, thermo::Prepare(conditions_), minTm_);
  // One row for each oligo the engine cannot take, in input order, in the
  // first shard; then the shard's pairs, block by block.
  if (thermo::ShardHoldsOligoErrors(shard_.k)) {
    for (std::size_t i = 0; i < panel_.size(); ++i) {
      if (const std::string* error = panel_.Error(i)) {
        const batch::InputOligo bad{.name = panel_.Name(i), .sequence = panel_.Text(i), .note = *error};
        rows.AddRow({&bad, 1});
      }
    }
  }
  const thermo::PairRange shard = panel_.Shard(shard_.k, shard_.n);
  if (shard.size() == 0) return;
  std::array<char, 24> begin, end;
  std::uint64_t first = shard.begin;
  std::size_t weight = 0;
  auto [i, j] = panel_.PairAt(shard.begin);
  for (std::uint64_t index = shard.begin; index < shard.end; ++index) {
    weight += 1 + (panel_.Sequence(i).size() + panel_.Sequence(j).size()) / kBytesPerWeight;
    if (index + 1 == shard.end || index + 1 - first == kBlockPairs || weight >= kBlockWeight) {
      const batch::InputOligo block[kPairOligos] = {{.name = batch::NumberName(first, begin), .sequence = {}},
                                                    {.name = batch::NumberName(index + 1, end), .sequence = {}}};
      rows.AddWeightedRow(block, weight);
      first = index + 1;
      weight = 0;
    }
    j = panel_.NextRead(j);
    if (j == panel_.size()) {
      i = panel_.NextRead(i);
      j = panel_.NextRead(i);
    }
  }
}

}  // namespace tarsevo::cli
