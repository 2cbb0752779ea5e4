// The results of the package's functions: one Python type per kind of row,
// whose read-only attributes are the columns of tarsevo-cli's table of that
// kind, with the same names and values. A row is one small object (a header
// and one 8-byte cell per column), so that a batch of a million rows is made
// in a fraction of a second.
//
//   RowType thermoType("tarsevo.ThermoResult", doc, kThermoColumns);
//   PyObject* row = thermoType.New();        // every cell absent (None)
//   thermoType.SetText(row, 0, name);        // the cell takes the reference
//   thermoType.SetNumber(row, 4, 53.99);     // row.tm -> 53.99
//   row.as_dict() -> {"name": ..., ..., "error": ...} in column order
//   row == other  -> the same type and every cell equal; repr(row) -> "ThermoResult(name='p1', ...)"
//   pickle.dumps(row) works: a row reduces to tarsevo._restore_row(type, values).
#pragma once

#include <Python.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarsevo::python {

// What a column holds: a str, an int or a float; each may be absent (None).
enum class CellKind : uint8_t { kText, kInteger, kNumber };

struct Column {
  const char* name;
  CellKind kind;
};

// The most columns a row type may have (one presence bit each).
inline constexpr std::size_t kMaxColumns = 64;

class RowType {
 public:
  // Makes the type, named "module.Name"; `doc` its docstring. Raises a
  // Python error (std::runtime_error here) when Python cannot make it.
  // A type lives as long as the process.
  RowType(const char* qualifiedName, const char* doc, std::span<const Column> columns);
  RowType(const RowType&) = delete;
  RowType& operator=(const RowType&) = delete;

  PyTypeObject* Type() const { return type_; }
  std::span<const Column> Columns() const { return columns_; }

  // A new row with every cell absent; null with MemoryError set.
  PyObject* New() const;

  // Setters for a row of this type not yet handed to Python code. The
  // number and integer setters touch no Python object, so worker threads
  // may call them without the GIL, each on rows of its own.
  static void SetText(PyObject* row, std::size_t column, PyObject* text);  // takes the reference; null: absent
  // A text that is a whole number's digits ("12"), made into a str when it is
  // read: what an unnamed oligo's name costs nothing until it is read.
  static void SetDigitsText(PyObject* row, std::size_t column, uint64_t number);
  static void SetNumber(PyObject* row, std::size_t column, std::optional<double> value);
  static void SetInteger(PyObject* row, std::size_t column, int64_t value);

  // The type of a row object, or null for another object.
  static const RowType* Of(PyObject* object);

  // The values of a column over rows of this type, as a new list (None where
  // absent), or for a number column as a bytearray of its doubles in the
  // machine's order (NaN where absent), for numpy; null with a Python error
  // set.
  PyObject* ColumnValues(PyObject* const* rows, std::size_t count, std::size_t column) const;
  PyObject* NumberColumnBytes(PyObject* const* rows, std::size_t count, std::size_t column) const;

  // A column's value as a new reference (None where absent).
  PyObject* Value(PyObject* row, std::size_t column) const;

 private:
  struct ColumnRef {
    const RowType* type;
    std::size_t column;
  };

  static PyObject* GetColumn(PyObject* self, void* closure);
  static void Dealloc(PyObject* self);
  static PyObject* Repr(PyObject* self);
  static PyObject* RichCompare(PyObject* self, PyObject* other, int op);
  static PyObject* AsDict(PyObject* self, PyObject* unused);
  static PyObject* Reduce(PyObject* self, PyObject* unused);

  std::vector<Column> columns_;
  std::vector<ColumnRef> refs_;
  std::vector<PyGetSetDef> getset_;
  std::vector<PyType_Slot> slots_;
  std::string name_;
  std::string doc_;
  PyTypeObject* type_ = nullptr;
};

// A row of `type` from the tuple of its column values: what unpickling calls
// (through the package's tarsevo._restore_row); null with a Python error set
// for a type or values that do not fit.
PyObject* RestoreRow(PyObject* type, PyObject* values);

}  // namespace tarsevo::python
