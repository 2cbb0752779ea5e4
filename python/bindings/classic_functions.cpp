// classic(): the window's figures as the window shows them (core/oligo_row.h),
// each oligo as if alone in a freshly started window: the columns and texts
// of tarsevo-cli's rows without a command name.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calc_error.h"
#include "core/calc_session.h"
#include "core/number_text.h"
#include "core/oligo_row.h"
#include "python/bindings/functions.h"
#include "python/bindings/inputs.h"
#include "python/bindings/parallel.h"
#include "python/bindings/row_type.h"

namespace tarsevo::python {
namespace {

namespace py = pybind11;

// tarsevo-cli's window rows (its kWindowColumns), in its order: every figure
// the window's text.
constexpr Column kClassicColumns[] = {
    {"name", CellKind::kText},
    {"sequence", CellKind::kText},
    {"length", CellKind::kText},
    {"A", CellKind::kText},
    {"C", CellKind::kText},
    {"G", CellKind::kText},
    {"T", CellKind::kText},
    {"gc_percent", CellKind::kText},
    {"mol_weight", CellKind::kText},
    {"basic_tm", CellKind::kText},
    {"salt_tm", CellKind::kText},
    {"od", CellKind::kText},
    {"pmol_per_ul", CellKind::kText},
    {"ug_per_ml", CellKind::kText},
    {"complement_3to5", CellKind::kText},
    {"complement_5to3", CellKind::kText},
    {"error", CellKind::kText},
};
constexpr std::size_t kName = 0, kSequence = 1, kFirstFigure = 2, kComplement3to5 = 14, kComplement5to3 = 15,
                      kError = 16;
static_assert(kComplement3to5 - kFirstFigure == kFigureCount);

constexpr const char* kClassicResultDoc =
    "One oligo's figures in the window: the columns of tarsevo-cli's rows (without a command name) as\n"
    "attributes, every figure the window's text digit for digit (None where the row failed, error ''\n"
    "when it did not).";

// Oligos computed between two returns to Python, and per worker's turn.
constexpr std::size_t kBlock = 16384;
constexpr std::size_t kChunk = 256;

const RowType& ClassicType() {
  static const RowType* type = new RowType("tarsevo.ClassicResult", kClassicResultDoc, kClassicColumns);
  return *type;
}

// One row's texts, computed without the GIL.
struct RowTexts {
  std::string field;  // the sequence as the window's field holds it
  bool ok = false;
  std::array<std::string, kFigureCount> figures;
  std::string complement3to5, complement5to3, error;
};

// Computes a row whose field holds the sequence's bytes as given: the field
// becomes the window's text of them, then the figures follow.
void ComputeRow(RowCalculator& calculator, RowTexts& texts, bool phosphate5, bool phosphate3) {
  texts.field.resize(MakeFieldText(texts.field.data(), texts.field.size()).size());
  const OligoRow row = calculator.Compute(texts.field, phosphate5, phosphate3);
  const RowFigures& f = *row.figures;
  texts.ok = f.Ok();
  if (!texts.ok) {
    texts.error.assign(f.Error());
    return;
  }
  for (std::size_t i = 0; i < kFigureCount; ++i) texts.figures[i].assign(f.Text(static_cast<Figure>(i)));
  texts.complement3to5.assign(row.complement3to5);
  texts.complement5to3.assign(row.complement5to3);
}

RowTexts ComputeRow(RowCalculator& calculator, std::string_view bytes, bool phosphate5, bool phosphate3) {
  RowTexts texts;
  texts.field.assign(bytes);
  ComputeRow(calculator, texts, phosphate5, phosphate3);
  return texts;
}

PyObject* NewRow(PyObject* name, uint64_t number, const RowTexts& texts) {
  PyObject* row = ClassicType().New();
  if (row == nullptr) throw py::error_already_set();
  bool made = true;
  const auto set = [&](std::size_t column, PyObject* text) {
    RowType::SetText(row, column, text);
    made = made && text != nullptr;
  };
  if (name != nullptr) {
    Py_INCREF(name);
    RowType::SetText(row, kName, name);
  } else {
    RowType::SetDigitsText(row, kName, number);
  }
  set(kSequence, TextOf(texts.field));
  if (texts.ok) {
    for (std::size_t i = 0; i < kFigureCount; ++i) set(kFirstFigure + i, TextOf(texts.figures[i]));
  }
  set(kComplement3to5, TextOf(texts.complement3to5));
  set(kComplement5to3, TextOf(texts.complement5to3));
  set(kError, texts.error.empty() ? EmptyText() : TextOf(texts.error));
  if (!made) {
    Py_DECREF(row);
    throw py::error_already_set();
  }
  return row;
}

// A number text of the window's fields: a str as typed, an int's digits, a
// float's shortest text; checked as the window's rows check them.
std::string FieldText(const char* keyword, py::handle value) {
  PyObject* v = value.ptr();
  if (PyBool_Check(v) || !(PyUnicode_Check(v) || PyLong_Check(v) || PyFloat_Check(v)))
    throw py::type_error(std::string(keyword) + " must be a str, an int or a float, not '" + Py_TYPE(v)->tp_name + "'");
  std::string text = PyUnicode_Check(v) ? std::string(py::str(value)) : std::string(py::str(py::repr(value)));
  try {
    TextToReal(text, kRowDecimalSeparator);
  } catch (const CalcError& e) {
    throw py::value_error(std::string(keyword) + ": " + ErrorBoxText(e.what()));
  }
  return text;
}

bool Flag(const char* keyword, py::handle value) {
  if (!PyBool_Check(value.ptr()))
    throw py::type_error(std::string(keyword) + " must be True or False, not '" + Py_TYPE(value.ptr())->tp_name + "'");
  return value.ptr() == Py_True;
}

struct ClassicSettings {
  RowSettings row;
  bool phosphate5 = false;
  bool phosphate3 = true;
};

ClassicSettings ReadSettings(py::handle na, py::handle od, py::handle phosphate5, py::handle phosphate3,
                             py::handle pmolUl, py::handle ugMl) {
  ClassicSettings s;
  s.row.naConc = TextToReal(FieldText("na", na), kRowDecimalSeparator);
  s.row.od = TextToReal(FieldText("od", od), kRowDecimalSeparator);
  s.phosphate5 = Flag("phosphate5", phosphate5);
  s.phosphate3 = Flag("phosphate3", phosphate3);
  if (!pmolUl.is_none() && !ugMl.is_none()) throw py::value_error("pmol_ul and ug_ml cannot be used together");
  if (!pmolUl.is_none()) {
    s.row.conversion = Conversion::kFromPmolPerUl;
    s.row.conversionText = FieldText("pmol_ul", pmolUl);
  } else if (!ugMl.is_none()) {
    s.row.conversion = Conversion::kFromUgPerMl;
    s.row.conversionText = FieldText("ug_ml", ugMl);
  }
  return s;
}

bool SameBits(Extended a, Extended b) { return a.SignExp() == b.SignExp() && a.Significand() == b.Significand(); }

bool SameSettings(const RowSettings& a, const RowSettings& b) {
  return SameBits(a.naConc, b.naConc) && SameBits(a.od, b.od) && a.conversion == b.conversion &&
         a.conversionText == b.conversionText;
}

// The calculator of single calls: each thread keeps the one of its last
// settings, with the figures it remembers.
RowCalculator& CalculatorForThisThread(const RowSettings& settings) {
  thread_local std::optional<RowSettings> lastSettings;
  thread_local std::unique_ptr<RowCalculator> calculator;
  if (!calculator || !SameSettings(*lastSettings, settings)) {
    calculator = std::make_unique<RowCalculator>(settings);
    lastSettings = settings;
  }
  return *calculator;
}

py::object Classic(py::handle sequences, py::handle na, py::handle od, py::handle phosphate5, py::handle phosphate3,
                   py::handle pmolUl, py::handle ugMl) {
  const ClassicSettings s = ReadSettings(na, od, phosphate5, phosphate3, pmolUl, ugMl);
  if (PyUnicode_Check(sequences.ptr())) {
    const OligoItem oligo = SingleOligo("classic", sequences);
    const RowTexts texts = ComputeRow(CalculatorForThisThread(s.row), oligo.bytes, s.phosphate5, s.phosphate3);
    return py::reinterpret_steal<py::object>(NewRow(nullptr, 1, texts));
  }
  const OligoItems items(sequences);
  const std::size_t count = items.Size();
  py::list list(count);
  std::vector<RowCalculator> calculators;
  const std::size_t workers = WorkersFor(count, kChunk);
  calculators.reserve(workers);
  for (std::size_t w = 0; w < workers; ++w) calculators.emplace_back(s.row);
  // A block at a time: the sequences copied under the GIL, the texts computed
  // without it, the rows made under it again.
  std::vector<RowTexts> texts;
  for (std::size_t start = 0; start < count; start += kBlock) {
    const std::size_t size = std::min(kBlock, count - start);
    texts.assign(size, RowTexts{});
    for (std::size_t i = 0; i < size; ++i) texts[i].field.assign(items.Item(start + i).bytes);
    {
      py::gil_scoped_release release;
      ForChunks(size, kChunk, calculators, [&](RowCalculator& calculator, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) ComputeRow(calculator, texts[i], s.phosphate5, s.phosphate3);
      });
    }
    for (std::size_t i = 0; i < size; ++i) {
      PyObject* row = NewRow(items.Item(start + i).name, start + i + 1, texts[i]);
      PyList_SET_ITEM(list.ptr(), static_cast<Py_ssize_t>(start + i), row);
    }
  }
  return list;
}

}  // namespace

void AddClassicFunctions(py::module_& module) {
  module.add_object("ClassicResult", py::handle(reinterpret_cast<PyObject*>(ClassicType().Type())));
  module.def("classic", &Classic, py::arg("sequences"), py::arg("na"), py::arg("od"), py::arg("phosphate5"),
             py::arg("phosphate3"), py::arg("pmol_ul"), py::arg("ug_ml"));
}

}  // namespace tarsevo::python
