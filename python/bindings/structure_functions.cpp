// structure(), dimer() and dimers(): the secondary structure of oligos and
// of pairs (thermo/structure/report.h) per result, the columns and values of
// tarsevo-cli structure's and dimer's rows.

#include <pybind11/pybind11.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "batch/row_kind.h"
#include "python/bindings/functions.h"
#include "python/bindings/inputs.h"
#include "python/bindings/keywords.h"
#include "python/bindings/parallel.h"
#include "python/bindings/row_type.h"
#include "thermo/structure/report.h"
#include "thermo/structure/structure_setting.h"
#include "thermo/structure/structure_workspace.h"

namespace tarsevo::python {
namespace {

namespace py = pybind11;
using thermo::Structure;

// tarsevo-cli structure's columns (its kStructureColumns), in its order.
enum StructureColumn : std::size_t {
  kName,
  kSequence,
  kHairpinTm,
  kHairpinDg,
  kHairpinDh,
  kHairpinDs,
  kHairpinStructure,
  kSelfAnyTm,
  kSelfAnyDg,
  kSelfEndTm,
  kSelfEndDg,
  kError,
};

constexpr Column kStructureColumns[] = {
    {"name", CellKind::kName},
    {"sequence", CellKind::kText},
    {"hairpin_tm", CellKind::kNumber},
    {"hairpin_dg", CellKind::kNumber},
    {"hairpin_dh", CellKind::kNumber},
    {"hairpin_ds", CellKind::kNumber},
    {"hairpin_structure", CellKind::kText},
    {"self_any_tm", CellKind::kNumber},
    {"self_any_dg", CellKind::kNumber},
    {"self_end_tm", CellKind::kNumber},
    {"self_end_dg", CellKind::kNumber},
    {"error", CellKind::kError},
};
static_assert(std::size(kStructureColumns) == kError + 1);

// tarsevo-cli dimer's columns (its kDimerColumns), in its order. The name is
// a text: a panel's pairs are named NAME1+NAME2.
enum DimerColumn : std::size_t {
  kPairName,
  kSequence1,
  kSequence2,
  kAnyTm,
  kAnyDg,
  kEnd1Tm,
  kEnd1Dg,
  kEnd2Tm,
  kEnd2Dg,
  kDimerStructure,
  kPairError,
};

constexpr Column kDimerColumns[] = {
    {"name", CellKind::kText},      {"sequence1", CellKind::kText}, {"sequence2", CellKind::kText},
    {"any_tm", CellKind::kNumber},  {"any_dg", CellKind::kNumber},  {"end1_tm", CellKind::kNumber},
    {"end1_dg", CellKind::kNumber}, {"end2_tm", CellKind::kNumber}, {"end2_dg", CellKind::kNumber},
    {"structure", CellKind::kText}, {"error", CellKind::kError},
};
static_assert(std::size(kDimerColumns) == kPairError + 1);

constexpr const char* kStructureResultDoc =
    "One oligo's hairpin and dimers with itself: the columns of tarsevo-cli structure's rows as\n"
    "attributes, with the same names and values (None where it writes null, error '' when the row has\n"
    "its figures).";
constexpr const char* kDimerResultDoc =
    "The dimers of a pair of oligos: the columns of tarsevo-cli dimer's rows as attributes, with the\n"
    "same names and values (None where it writes null, error '' when the row has its figures).";

// Oligos per worker's turn in structure(): a hairpin and the self-dimers of
// a 20-mer take tens of microseconds.
constexpr std::size_t kOligoChunk = 64;
// Pairs per worker's turn, and per block of a panel's pairs made at once.
constexpr std::size_t kPairChunk = 64;
constexpr std::size_t kPairBlock = 8192;
// Pairs whose strands are longer than a primer are computed with a workspace
// of their own, which is let go after the call (a long target's grows to
// megabytes); shorter ones with the thread's.
constexpr std::size_t kShortStrand = thermo::kMaxOligoLength;

const RowType& StructureType() {
  static const RowType* type = new RowType("tarsevo.StructureResult", kStructureResultDoc, kStructureColumns);
  return *type;
}

const RowType& DimerType() {
  static const RowType* type = new RowType("tarsevo.DimerResult", kDimerResultDoc, kDimerColumns);
  return *type;
}

py::object NewRow(RowBatch& batch, std::size_t row) { return py::reinterpret_steal<py::object>(batch.NewRow(row)); }

// A worker's state: its setting, its workspace, where its texts go, and
// memory for a structure's text.
struct Searcher {
  explicit Searcher(const thermo::StructureSetting& s) : setting(s) {}

  thermo::StructureSetting setting;
  thermo::StructureWorkspace workspace;
  TextArena* texts = nullptr;
  std::string scratch;
};

// The workspace of the calling thread for short strands, kept call after call.
thermo::StructureWorkspace& WorkspaceForThisThread() {
  thread_local thermo::StructureWorkspace workspace;
  return workspace;
}

// ---- structure ----

// One oligo's row from its sequence (as the batch keeps it): what it forms,
// or the error. No Python object is touched.
void ComputeOligoRow(RowBatch& batch, std::size_t row, const thermo::StructureSetting& setting,
                     thermo::StructureWorkspace& workspace, TextArena& texts, std::string& scratch) {
  const auto report = thermo::ReportOligo(*batch.Text(row, kSequence), setting, workspace);
  if (!report.ok()) {
    for (const std::size_t c :
         {kHairpinTm, kHairpinDg, kHairpinDh, kHairpinDs, kSelfAnyTm, kSelfAnyDg, kSelfEndTm, kSelfEndDg})
      batch.SetNumber(row, c, std::nullopt);
    batch.SetText(row, kError, report.error().message, texts);
    return;
  }
  const thermo::OligoReport& r = report.value();
  batch.SetNumber(row, kHairpinTm, r.hairpin.tmC);
  batch.SetNumber(row, kHairpinDg, thermo::FigureOf(r.hairpin, &Structure::dG));
  batch.SetNumber(row, kHairpinDh, thermo::FigureOf(r.hairpin, &Structure::dH));
  batch.SetNumber(row, kHairpinDs, thermo::FigureOf(r.hairpin, &Structure::dS));
  if (r.hairpin.found) {
    scratch.clear();
    thermo::AppendHairpinText(r, scratch);
    batch.SetText(row, kHairpinStructure, scratch, texts);
  }
  batch.SetNumber(row, kSelfAnyTm, r.selfAny.tmC);
  batch.SetNumber(row, kSelfAnyDg, thermo::FigureOf(r.selfAny, &Structure::dG));
  batch.SetNumber(row, kSelfEndTm, r.selfEnd.tmC);
  batch.SetNumber(row, kSelfEndDg, thermo::FigureOf(r.selfEnd, &Structure::dG));
}

// A row's name (null: unnamed, named by its number) and its sequence as
// tarsevo-cli writes it (less the spaces and tabs around it).
void SetOligoTexts(RowBatch& batch, std::size_t row, const OligoItem& item, TextArena& texts) {
  batch.SetText(row, kSequence, batch::TrimBlanks(item.bytes), texts);
  if (item.name != nullptr) batch.SetObject(row, kName, Py_NewRef(item.name));
}

py::object StructureOne(py::handle sequence, const thermo::StructureSetting& setting) {
  const OligoItem oligo = SingleOligo("structure", sequence);
  const RowBatchRef batch(StructureType(), 1);
  TextArena& texts = batch->NewArena();
  SetOligoTexts(*batch, 0, oligo, texts);
  {
    py::gil_scoped_release release;
    std::string scratch;
    ComputeOligoRow(*batch, 0, setting, WorkspaceForThisThread(), texts, scratch);
  }
  return NewRow(*batch, 0);
}

py::object StructureFunction(py::handle sequences, py::handle keywords) {
  const CallKeywords call = ReadKeywords("structure", keywords.ptr(), TakesEnds::kNo);
  const thermo::StructureSetting setting = thermo::Prepare(CheckedForStructure(call.conditions));
  if (PyUnicode_Check(sequences.ptr())) return StructureOne(sequences, setting);
  const OligoItems items(sequences, ItemLifetime::kReading);  // each sequence copied as it is read
  const std::size_t count = items.Size();

  // As thermo's: the rows made here under the GIL while the workers compute
  // the chunks made; then this thread lets go of the GIL and computes too.
  const RowBatchRef batch(StructureType(), count);
  TextArena& texts = batch->NewArena();
  py::list list(count);
  std::vector<Searcher> workers(WorkersFor(count, kOligoChunk), Searcher(setting));
  for (Searcher& w : workers) w.texts = &batch->NewArena();
  batch->Allocate(kError);  // set by the workers
  const auto job = [&](Searcher& w, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) ComputeOligoRow(*batch, i, w.setting, w.workspace, *w.texts, w.scratch);
  };
  ChunkFeed feed(kOligoChunk);
  {
    ChunkWorkers<Searcher, decltype(job)> computing(feed, workers, job);
    for (std::size_t i = 0; i < count; ++i) {
      SetOligoTexts(*batch, i, items.Item(i), texts);
      PyList_SET_ITEM(list.ptr(), static_cast<Py_ssize_t>(i), NewRow(*batch, i).release().ptr());
      if ((i + 1) % kOligoChunk == 0) feed.Made(i + 1);
    }
    feed.Finish(count);
    py::gil_scoped_release release;
    computing.WorkAndJoin();
  }
  return list;
}

// ---- dimer ----

// A pair's row from its sequences (as the batch keeps them): its dimers, or
// the error. No Python object is touched. Returns whether the row is kept:
// under a Tm bound only the pairs that reach it, and every row with an error.
bool ComputePairRow(RowBatch& batch, std::size_t row, const thermo::StructureSetting& setting,
                    thermo::StructureWorkspace& workspace, TextArena& texts, std::string& scratch,
                    std::optional<double> minTm) {
  const auto failed = [&](std::string_view error) {
    for (const std::size_t c : {kAnyTm, kAnyDg, kEnd1Tm, kEnd1Dg, kEnd2Tm, kEnd2Dg})
      batch.SetNumber(row, c, std::nullopt);
    batch.SetText(row, kPairError, error, texts);
    return true;
  };
  const auto pair = thermo::ReadPair(*batch.Text(row, kSequence1), *batch.Text(row, kSequence2));
  if (!pair.ok()) return failed(pair.error());
  const auto report = thermo::ReportPair(pair.value(), setting, workspace);
  if (!report.ok()) return failed(report.error().message);
  const thermo::PairReport& r = report.value();
  if (minTm && !thermo::ReachesTm(r.dimers, *minTm)) return false;
  batch.SetNumber(row, kAnyTm, r.dimers.any.tmC);
  batch.SetNumber(row, kAnyDg, thermo::FigureOf(r.dimers.any, &Structure::dG));
  batch.SetNumber(row, kEnd1Tm, r.dimers.end1.tmC);
  batch.SetNumber(row, kEnd1Dg, thermo::FigureOf(r.dimers.end1, &Structure::dG));
  batch.SetNumber(row, kEnd2Tm, r.dimers.end2.tmC);
  batch.SetNumber(row, kEnd2Dg, thermo::FigureOf(r.dimers.end2, &Structure::dG));
  if (thermo::HighestTm(r.dimers) != nullptr) {
    scratch.clear();
    thermo::AppendDimerText(r, scratch);
    batch.SetText(row, kDimerStructure, scratch, texts);
  }
  return true;
}

std::string_view SequenceArgument(const char* name, py::handle value) {
  if (!PyUnicode_Check(value.ptr()))
    throw py::type_error(std::string("dimer() takes ") + name + " as a str, not '" + Py_TYPE(value.ptr())->tp_name +
                         "'");
  return batch::TrimBlanks(SingleOligo("dimer", value).bytes);
}

py::object DimerFunction(py::handle sequence1, py::handle sequence2, py::handle keywords) {
  const std::string_view bytes1 = SequenceArgument("sequence1", sequence1);
  const std::string_view bytes2 = SequenceArgument("sequence2", sequence2);
  const CallKeywords call = ReadKeywords("dimer", keywords.ptr(), TakesEnds::kNo);
  const thermo::StructureSetting setting = thermo::Prepare(CheckedForStructure(call.conditions));
  const RowBatchRef batch(DimerType(), 1);
  TextArena& texts = batch->NewArena();
  batch->SetText(0, kPairName, "1", texts);  // a pair alone, as a line of its own is named
  batch->SetText(0, kSequence1, bytes1, texts);
  batch->SetText(0, kSequence2, bytes2, texts);
  {
    py::gil_scoped_release release;
    std::string scratch;
    if (bytes1.size() <= kShortStrand && bytes2.size() <= kShortStrand) {
      ComputePairRow(*batch, 0, setting, WorkspaceForThisThread(), texts, scratch, std::nullopt);
    } else {
      thermo::StructureWorkspace workspace;
      ComputePairRow(*batch, 0, setting, workspace, texts, scratch, std::nullopt);
    }
  }
  return NewRow(*batch, 0);
}

// ---- dimers: every pair of a panel ----

// The pairs i < j of `count` oligos in tarsevo-cli dimer --all's order (i
// first, then j), from a cursor on.
struct PairCursor {
  std::size_t i = 0;
  std::size_t j = 1;
};

// Appends up to `most` pairs from the cursor on to `out`, advancing it; no
// more once every pair has been given.
//   count 3, most 2: (0, 1) (0, 2), then (1, 2), then nothing
void NextPairs(PairCursor& cursor, std::size_t count, std::size_t most,
               std::vector<std::pair<std::size_t, std::size_t>>& out) {
  for (std::size_t n = 0; n < most && cursor.j < count; ++n) {
    out.emplace_back(cursor.i, cursor.j);
    if (++cursor.j == count) {
      ++cursor.i;
      cursor.j = cursor.i + 1;
    }
  }
}

// A panel's oligos read once, and where its pairs have got to: each call of
// NextRows gives the next rows in the order of tarsevo-cli dimer --all (the
// rows of the oligos the searches cannot take first, then the pairs of the
// others), computed a block at a time on all cores without the GIL.
class DimerPanel {
 public:
  DimerPanel(py::handle sequences, std::optional<double> minTm, const thermo::StructureSetting& setting)
      : minTm_(minTm), setting_(setting) {
    const OligoItems items(sequences, ItemLifetime::kReading);  // names and sequences copied
    const std::size_t count = items.Size();
    for (std::size_t i = 0; i < count; ++i) {
      const OligoItem item = items.Item(i);
      std::string name;
      if (item.name != nullptr) {
        Py_ssize_t size = 0;
        const char* text = PyUnicode_AsUTF8AndSize(item.name, &size);
        if (text == nullptr) throw py::error_already_set();
        name.assign(text, static_cast<std::size_t>(size));
      } else {
        name = std::to_string(i + 1);
      }
      if (std::optional<std::string> error = thermo::PanelOligoError(batch::TrimBlanks(item.bytes))) {
        badOligos_.push_back({std::move(name), std::string(item.bytes), std::move(*error)});
      } else {
        oligos_.push_back({std::move(name), std::string(batch::TrimBlanks(item.bytes))});
      }
    }
  }

  // The next rows: first those of the oligos that cannot be read, then the
  // next pairs' (of a block of them, those kept under the Tm bound, at least
  // one unless none is left); an empty list at the end.
  py::list NextRows() {
    if (busy_) throw py::value_error("the panel's pairs are being read by another thread");
    busy_ = true;
    struct Free {
      bool& busy;
      ~Free() { busy = false; }
    } free{busy_};
    if (!badOligos_.empty()) return BadRows();
    py::list rows;
    while (PyList_GET_SIZE(rows.ptr()) == 0 && cursor_.j < oligos_.size()) rows = NextBlock();
    return rows;
  }

 private:
  struct Oligo {
    std::string name;
    std::string sequence;  // less the blanks around it
  };
  struct BadOligo {
    std::string name;
    std::string sequence;  // as given
    std::string error;
  };

  py::list BadRows() {
    const RowBatchRef batch(DimerType(), badOligos_.size());
    TextArena& texts = batch->NewArena();
    py::list rows(badOligos_.size());
    for (std::size_t i = 0; i < badOligos_.size(); ++i) {
      batch->SetText(i, kPairName, badOligos_[i].name, texts);
      batch->SetText(i, kSequence1, badOligos_[i].sequence, texts);
      batch->SetText(i, kSequence2, "", texts);
      for (const std::size_t c : {kAnyTm, kAnyDg, kEnd1Tm, kEnd1Dg, kEnd2Tm, kEnd2Dg})
        batch->SetNumber(i, c, std::nullopt);
      batch->SetText(i, kPairError, badOligos_[i].error, texts);
      PyList_SET_ITEM(rows.ptr(), static_cast<Py_ssize_t>(i), NewRow(*batch, i).release().ptr());
    }
    badOligos_.clear();
    return rows;
  }

  py::list NextBlock() {
    pairs_.clear();
    NextPairs(cursor_, oligos_.size(), kPairBlock, pairs_);
    const std::size_t count = pairs_.size();
    const RowBatchRef batch(DimerType(), count);
    TextArena& texts = batch->NewArena();
    for (std::size_t k = 0; k < count; ++k) {
      const Oligo& a = oligos_[pairs_[k].first];
      const Oligo& b = oligos_[pairs_[k].second];
      scratch_.assign(a.name).append(thermo::kPairNameJoint).append(b.name);
      batch->SetText(k, kPairName, scratch_, texts);
      batch->SetText(k, kSequence1, a.sequence, texts);
      batch->SetText(k, kSequence2, b.sequence, texts);
    }
    if (workers_.size() < WorkersFor(count, kPairChunk))
      workers_.resize(WorkersFor(count, kPairChunk), Searcher(setting_));
    for (Searcher& w : workers_) w.texts = &batch->NewArena();
    batch->Allocate(kPairError);
    std::vector<char> kept(count, 0);
    {
      py::gil_scoped_release release;
      ForChunks(count, kPairChunk, workers_, [&](Searcher& w, std::size_t begin, std::size_t end) {
        for (std::size_t k = begin; k < end; ++k)
          kept[k] = ComputePairRow(*batch, k, w.setting, w.workspace, *w.texts, w.scratch, minTm_) ? 1 : 0;
      });
    }
    py::list rows(static_cast<std::size_t>(std::count(kept.begin(), kept.end(), char{1})));
    Py_ssize_t n = 0;
    for (std::size_t k = 0; k < count; ++k)
      if (kept[k] != 0) PyList_SET_ITEM(rows.ptr(), n++, NewRow(*batch, k).release().ptr());
    return rows;
  }

  std::optional<double> minTm_;
  thermo::StructureSetting setting_;
  std::vector<Oligo> oligos_;
  std::vector<BadOligo> badOligos_;
  PairCursor cursor_;
  std::vector<std::pair<std::size_t, std::size_t>> pairs_;
  std::vector<Searcher> workers_;  // kept block after block, with their workspaces
  std::string scratch_;
  bool busy_ = false;
};

std::unique_ptr<DimerPanel> MakeDimerPanel(py::handle sequences, py::handle minTm, py::handle keywords) {
  if (PyUnicode_Check(sequences.ptr()))
    throw py::type_error("dimers() takes a panel of oligos, not one str: dimer() checks a pair");
  const std::optional<double> bound =
      minTm.is_none() ? std::nullopt : std::optional<double>(NumberArgument("min_tm", minTm.ptr()));
  const CallKeywords call = ReadKeywords("dimers", keywords.ptr(), TakesEnds::kNo);
  const thermo::StructureSetting setting = thermo::Prepare(CheckedForStructure(call.conditions));
  return std::make_unique<DimerPanel>(sequences, bound, setting);
}

}  // namespace

void AddStructureFunctions(py::module_& module) {
  module.add_object("StructureResult", py::handle(reinterpret_cast<PyObject*>(StructureType().Type())));
  module.add_object("DimerResult", py::handle(reinterpret_cast<PyObject*>(DimerType().Type())));
  module.def("structure", &StructureFunction, py::arg("sequences"), py::arg("keywords"));
  module.def("dimer", &DimerFunction, py::arg("sequence1"), py::arg("sequence2"), py::arg("keywords"));
  py::class_<DimerPanel>(module, "_DimerPanel").def("next_rows", &DimerPanel::NextRows);
  module.def("dimer_panel", &MakeDimerPanel, py::arg("sequences"), py::arg("min_tm"), py::arg("keywords"));
}

}  // namespace tarsevo::python
