// tm() and thermo(): one oligo's nearest-neighbour figures (thermo/oligo.h)
// per result, the columns and values of tarsevo-cli thermo's rows.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/row_kind.h"
#include "python/bindings/functions.h"
#include "python/bindings/inputs.h"
#include "python/bindings/keywords.h"
#include "python/bindings/parallel.h"
#include "python/bindings/row_type.h"
#include "thermo/oligo.h"
#include "thermo/prepared_conditions.h"

namespace tarsevo::python {
namespace {

namespace py = pybind11;

// tarsevo-cli thermo's columns (its kThermoColumns), in its order.
enum ThermoColumn : std::size_t {
  kName,
  kSequence,
  kLength,
  kGcPercent,
  kTm,
  kDh,
  kDs,
  kDg37,
  kTmMin,
  kTmMax,
  kMw,
  kMwMin,
  kMwMax,
  kMonoisotopicMass,
  kEps260,
  kEps260Min,
  kEps260Max,
  kEps260Duplex,
  kNmolPerOd,
  kUgPerOd,
  kError,
};

constexpr Column kThermoColumns[] = {
    {"name", CellKind::kText},          {"sequence", CellKind::kText},
    {"length", CellKind::kInteger},     {"gc_percent", CellKind::kNumber},
    {"tm", CellKind::kNumber},          {"dh", CellKind::kNumber},
    {"ds", CellKind::kNumber},          {"dg37", CellKind::kNumber},
    {"tm_min", CellKind::kNumber},      {"tm_max", CellKind::kNumber},
    {"mw", CellKind::kNumber},          {"mw_min", CellKind::kNumber},
    {"mw_max", CellKind::kNumber},      {"monoisotopic_mass", CellKind::kNumber},
    {"eps260", CellKind::kNumber},      {"eps260_min", CellKind::kNumber},
    {"eps260_max", CellKind::kNumber},  {"eps260_duplex", CellKind::kNumber},
    {"nmol_per_od", CellKind::kNumber}, {"ug_per_od", CellKind::kNumber},
    {"error", CellKind::kText},
};
static_assert(std::size(kThermoColumns) == kError + 1);

constexpr const char* kThermoResultDoc =
    "One oligo's nearest-neighbour figures: the columns of tarsevo-cli thermo's rows as attributes, with\n"
    "the same names and values (None where it writes null, error '' when the row has every figure).";

// Oligos per chunk of a batch: enough to make the workers' turns cheap.
constexpr std::size_t kChunk = 2048;

// Sequences longer than this are computed without the GIL even alone.
constexpr std::size_t kLongSequence = 256;

const RowType& ThermoType() {
  static const RowType* type = new RowType("tarsevo.ThermoResult", kThermoResultDoc, kThermoColumns);
  return *type;
}

// The figures into a row's cells: no Python object is touched.
void SetFigures(PyObject* row, const thermo::OligoFigures& f) {
  RowType::SetInteger(row, kLength, f.length);
  RowType::SetNumber(row, kGcPercent, f.gcPercent);
  RowType::SetNumber(row, kTm, f.tm);
  RowType::SetNumber(row, kDh, f.dh);
  RowType::SetNumber(row, kDs, f.ds);
  RowType::SetNumber(row, kDg37, f.dg37);
  RowType::SetNumber(row, kTmMin, f.tmMin);
  RowType::SetNumber(row, kTmMax, f.tmMax);
  RowType::SetNumber(row, kMw, f.mw);
  RowType::SetNumber(row, kMwMin, f.mwMin);
  RowType::SetNumber(row, kMwMax, f.mwMax);
  RowType::SetNumber(row, kMonoisotopicMass, f.monoisotopicMass);
  RowType::SetNumber(row, kEps260, f.eps260);
  RowType::SetNumber(row, kEps260Min, f.eps260Min);
  RowType::SetNumber(row, kEps260Max, f.eps260Max);
  RowType::SetNumber(row, kEps260Duplex, f.eps260Duplex);
  RowType::SetNumber(row, kNmolPerOd, f.nmolPerOd);
  RowType::SetNumber(row, kUgPerOd, f.ugPerOd);
}

// A new row with its name and its sequence as tarsevo-cli writes it (less the
// spaces and tabs around it: the same str when there are none) and no error;
// `bytes` becomes the bytes of the row's own sequence.
PyObject* NewRow(PyObject* name, uint64_t number, PyObject* sequence, std::string_view& bytes) {
  PyObject* row = ThermoType().New();
  if (row == nullptr) throw py::error_already_set();
  const std::string_view trimmed = batch::TrimBlanks(bytes);
  PyObject* text = sequence;
  if (trimmed.size() == bytes.size()) {
    Py_INCREF(text);
  } else {
    text = PyUnicode_DecodeUTF8(trimmed.data(), static_cast<Py_ssize_t>(trimmed.size()), nullptr);
    if (text != nullptr) bytes = std::string_view(PyUnicode_AsUTF8(text), trimmed.size());
  }
  RowType::SetText(row, kSequence, text);
  RowType::SetText(row, kError, EmptyText());
  if (name != nullptr) {
    Py_INCREF(name);
    RowType::SetText(row, kName, name);
  } else {
    RowType::SetDigitsText(row, kName, number);
  }
  if (text == nullptr) {
    Py_DECREF(row);
    throw py::error_already_set();
  }
  return row;
}

void SetError(PyObject* row, std::string_view error) {
  PyObject* text = error.empty() ? EmptyText() : TextOf(error);
  if (text == nullptr) throw py::error_already_set();
  RowType::SetText(row, kError, text);
}

bool SameConditions(const thermo::MeltingConditions& a, const thermo::MeltingConditions& b) {
  return a.table == b.table && a.salt == b.salt && a.self == b.self && a.dmsoFactor == b.dmsoFactor &&
         a.solution == b.solution;
}

// The prepared conditions of a single call: each thread keeps those of its
// last call, as a loop calls with the same conditions over and over.
const thermo::PreparedConditions& PreparedForThisThread(const thermo::Valid<thermo::MeltingConditions>& valid) {
  thread_local std::optional<thermo::PreparedConditions> last;
  if (!last || !SameConditions(last->conditions, *valid)) last = thermo::Prepare(valid);
  return *last;
}

// One oligo's figures on this thread, without the GIL when it is long.
thermo::OligoFigures ComputeOne(std::string_view sequence, thermo::OligoEnds ends,
                                const thermo::Valid<thermo::MeltingConditions>& valid) {
  const thermo::PreparedConditions& prepared = PreparedForThisThread(valid);
  std::optional<py::gil_scoped_release> release;
  if (sequence.size() > kLongSequence) release.emplace();
  return thermo::ComputeOligo(sequence, ends, prepared);
}

double Tm(py::handle sequence, py::handle keywords) {
  const std::string_view bytes = SingleOligo("tm", sequence).bytes;
  const CallKeywords call = ReadKeywords("tm", keywords.ptr(), TakesEnds::kNo);
  const auto valid = CheckedForMelting(call.conditions);
  const thermo::OligoFigures f = ComputeOne(batch::TrimBlanks(bytes), {}, valid);
  if (f.tm) return *f.tm;
  if (!f.message.empty()) throw py::value_error(KeywordText(f.message));
  if (f.tmMin && f.tmMax)
    throw py::value_error("the sequence has degenerate bases: its Tm is a range, " + thermo::NumberText(*f.tmMin) +
                          " to " + thermo::NumberText(*f.tmMax) + " degC (thermo gives tm_min and tm_max)");
  throw py::value_error("the sequence has no Tm under these conditions");
}

py::object ThermoOne(py::handle sequence, const CallKeywords& call) {
  const auto valid = CheckedForMelting(call.conditions);
  std::string_view bytes = SingleOligo("thermo", sequence).bytes;
  py::object row = py::reinterpret_steal<py::object>(NewRow(nullptr, 1, sequence.ptr(), bytes));
  const thermo::OligoFigures f = ComputeOne(bytes, call.ends, valid);
  SetFigures(row.ptr(), f);
  SetError(row.ptr(), OptionText(f.message));
  return row;
}

py::object Thermo(py::handle sequences, py::handle keywords) {
  const CallKeywords call = ReadKeywords("thermo", keywords.ptr(), TakesEnds::kYes);
  if (PyUnicode_Check(sequences.ptr())) return ThermoOne(sequences, call);
  const auto valid = CheckedForMelting(call.conditions);
  const OligoItems items(sequences);
  const std::size_t count = items.Size();

  // The rows are made here under the GIL, chunk after chunk, while the
  // workers fill in the figures of the chunks made; then this thread lets go
  // of the GIL and computes too.
  py::list list(count);
  std::vector<PyObject*> rows(count);
  std::vector<std::string_view> bytes(count);  // each row's own sequence
  struct Worker {
    thermo::PreparedConditions prepared;
    std::vector<std::pair<std::size_t, std::string>> errors;  // of the rows with one
  };
  std::vector<Worker> workers(WorkersFor(count, kChunk), Worker{thermo::Prepare(valid), {}});
  const auto job = [&](Worker& w, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      const thermo::OligoFigures f = thermo::ComputeOligo(bytes[i], call.ends, w.prepared);
      SetFigures(rows[i], f);
      if (!f.message.empty()) w.errors.emplace_back(i, OptionText(f.message));
    }
  };
  ChunkFeed feed(kChunk);
  {
    ChunkWorkers<Worker, decltype(job)> computing(feed, workers, job);
    for (std::size_t i = 0; i < count; ++i) {
      const OligoItem item = items.Item(i);
      bytes[i] = item.bytes;
      rows[i] = NewRow(item.name, i + 1, item.sequence, bytes[i]);
      PyList_SET_ITEM(list.ptr(), static_cast<Py_ssize_t>(i), rows[i]);
      if ((i + 1) % kChunk == 0) feed.Made(i + 1);
    }
    feed.Finish(count);
    py::gil_scoped_release release;
    computing.WorkAndJoin();
  }
  for (const Worker& w : workers)
    for (const auto& [i, error] : w.errors) SetError(rows[i], error);
  return list;
}

}  // namespace

void AddThermoFunctions(py::module_& module) {
  module.add_object("ThermoResult", py::handle(reinterpret_cast<PyObject*>(ThermoType().Type())));
  module.def("tm", &Tm, py::arg("sequence"), py::arg("keywords"));
  module.def("thermo", &Thermo, py::arg("sequences"), py::arg("keywords"));
}

}  // namespace tarsevo::python
