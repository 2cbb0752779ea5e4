#include "python/bindings/row_type.h"

#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace tarsevo::python {
namespace {

// A row object: the header, then one cell per column.
struct RowHeader {
  PyObject base;
  // A bit per column: a number or integer column that has a value, a text
  // column that holds digits (an integer) rather than a str.
  uint64_t present;
};

union Cell {
  PyObject* text;  // owned; null: absent
  double number;
  int64_t integer;
};

Cell* Cells(PyObject* row) { return reinterpret_cast<Cell*>(reinterpret_cast<char*>(row) + sizeof(RowHeader)); }
uint64_t& Present(PyObject* row) { return reinterpret_cast<RowHeader*>(row)->present; }
uint64_t Bit(std::size_t column) { return uint64_t{1} << column; }

// Every row type made, to find a row's columns from its Python type.
std::vector<const RowType*>& Registry() {
  static std::vector<const RowType*> types;
  return types;
}

PyObject* NewRef(PyObject* object) {
  Py_INCREF(object);
  return object;
}

const char* KindName(CellKind kind) {
  switch (kind) {
    case CellKind::kText:
      return "text";
    case CellKind::kInteger:
      return "integer";
    case CellKind::kNumber:
      return "number";
  }
  return "?";
}

// A tuple of the columns' names, or of their kinds' names.
PyObject* ColumnTuple(std::span<const Column> columns, bool kinds) {
  PyObject* fields = PyTuple_New(static_cast<Py_ssize_t>(columns.size()));
  if (fields == nullptr) return nullptr;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    PyObject* name = PyUnicode_InternFromString(kinds ? KindName(columns[i].kind) : columns[i].name);
    if (name == nullptr) {
      Py_DECREF(fields);
      return nullptr;
    }
    PyTuple_SET_ITEM(fields, static_cast<Py_ssize_t>(i), name);
  }
  return fields;
}

}  // namespace

RowType::RowType(const char* qualifiedName, const char* doc, std::span<const Column> columns)
    : columns_(columns.begin(), columns.end()), name_(qualifiedName), doc_(doc) {
  if (columns_.size() > kMaxColumns) throw std::length_error("a row type has too many columns");
  refs_.reserve(columns_.size());
  for (std::size_t i = 0; i < columns_.size(); ++i) refs_.push_back({this, i});
  for (std::size_t i = 0; i < columns_.size(); ++i)
    getset_.push_back({columns_[i].name, &RowType::GetColumn, nullptr, nullptr, &refs_[i]});
  getset_.push_back({nullptr, nullptr, nullptr, nullptr, nullptr});

  static PyMethodDef methods[] = {{"as_dict", &RowType::AsDict, METH_NOARGS, "The columns as a dict, in column order."},
                                  {"__reduce__", &RowType::Reduce, METH_NOARGS, nullptr},
                                  {nullptr, nullptr, 0, nullptr}};
  slots_ = {{Py_tp_dealloc, reinterpret_cast<void*>(&RowType::Dealloc)},
            {Py_tp_repr, reinterpret_cast<void*>(&RowType::Repr)},
            {Py_tp_richcompare, reinterpret_cast<void*>(&RowType::RichCompare)},
            {Py_tp_getset, getset_.data()},
            {Py_tp_methods, methods},
            {Py_tp_doc, const_cast<char*>(doc_.c_str())},
            {0, nullptr}};
  unsigned flags = Py_TPFLAGS_DEFAULT;
#ifdef Py_TPFLAGS_IMMUTABLETYPE
  flags |= Py_TPFLAGS_IMMUTABLETYPE | Py_TPFLAGS_DISALLOW_INSTANTIATION;
#endif
  PyType_Spec spec = {name_.c_str(), static_cast<int>(sizeof(RowHeader) + columns_.size() * sizeof(Cell)), 0, flags,
                      slots_.data()};
  PyObject* type = PyType_FromSpec(&spec);
  if (type == nullptr) throw std::runtime_error("cannot make the type " + name_);
  type_ = reinterpret_cast<PyTypeObject*>(type);
  // _fields, as a named tuple has, the positions of a match statement, and
  // the kinds of the columns ("text", "integer", "number").
  PyObject* fields = ColumnTuple(columns_, false);
  PyObject* kinds = ColumnTuple(columns_, true);
  if (fields == nullptr || kinds == nullptr || PyDict_SetItemString(type_->tp_dict, "_fields", fields) != 0 ||
      PyDict_SetItemString(type_->tp_dict, "__match_args__", fields) != 0 ||
      PyDict_SetItemString(type_->tp_dict, "_kinds", kinds) != 0)
    throw std::runtime_error("cannot make the type " + name_);
  Py_DECREF(fields);
  Py_DECREF(kinds);
  PyType_Modified(type_);
  Registry().push_back(this);
}

PyObject* RowType::New() const {
  PyObject* row = type_->tp_alloc(type_, 0);  // zeroed: every cell absent
  return row;
}

void RowType::SetText(PyObject* row, std::size_t column, PyObject* text) {
  Cell& cell = Cells(row)[column];
  if ((Present(row) & Bit(column)) == 0) Py_XDECREF(cell.text);
  Present(row) &= ~Bit(column);
  cell.text = text;
}

void RowType::SetDigitsText(PyObject* row, std::size_t column, uint64_t number) {
  SetText(row, column, nullptr);
  Cells(row)[column].integer = static_cast<int64_t>(number);
  Present(row) |= Bit(column);
}

void RowType::SetNumber(PyObject* row, std::size_t column, std::optional<double> value) {
  if (value) {
    Cells(row)[column].number = *value;
    Present(row) |= Bit(column);
  } else {
    Present(row) &= ~Bit(column);
  }
}

void RowType::SetInteger(PyObject* row, std::size_t column, int64_t value) {
  Cells(row)[column].integer = value;
  Present(row) |= Bit(column);
}

const RowType* RowType::Of(PyObject* object) {
  for (const RowType* type : Registry())
    if (Py_TYPE(object) == type->type_) return type;
  return nullptr;
}

PyObject* RowType::Value(PyObject* row, std::size_t column) const {
  const Cell& cell = Cells(row)[column];
  switch (columns_[column].kind) {
    case CellKind::kText:
      if ((Present(row) & Bit(column)) != 0) {
        std::array<char, 24> digits;
        const auto end =
            std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<uint64_t>(cell.integer)).ptr;
        return PyUnicode_FromStringAndSize(digits.data(), end - digits.data());
      }
      return NewRef(cell.text != nullptr ? cell.text : Py_None);
    case CellKind::kInteger:
      if ((Present(row) & Bit(column)) == 0) return NewRef(Py_None);
      return PyLong_FromLongLong(cell.integer);
    case CellKind::kNumber:
      if ((Present(row) & Bit(column)) == 0) return NewRef(Py_None);
      return PyFloat_FromDouble(cell.number);
  }
  return NewRef(Py_None);
}

PyObject* RowType::ColumnValues(PyObject* const* rows, std::size_t count, std::size_t column) const {
  PyObject* list = PyList_New(static_cast<Py_ssize_t>(count));
  if (list == nullptr) return nullptr;
  for (std::size_t i = 0; i < count; ++i) {
    PyObject* value = Value(rows[i], column);
    if (value == nullptr) {
      Py_DECREF(list);
      return nullptr;
    }
    PyList_SET_ITEM(list, static_cast<Py_ssize_t>(i), value);
  }
  return list;
}

PyObject* RowType::NumberColumnBytes(PyObject* const* rows, std::size_t count, std::size_t column) const {
  PyObject* bytes = PyByteArray_FromStringAndSize(nullptr, static_cast<Py_ssize_t>(count * sizeof(double)));
  if (bytes == nullptr) return nullptr;
  char* out = PyByteArray_AS_STRING(bytes);
  for (std::size_t i = 0; i < count; ++i) {
    const double value = (Present(rows[i]) & Bit(column)) != 0 ? Cells(rows[i])[column].number
                                                               : std::numeric_limits<double>::quiet_NaN();
    std::memcpy(out + i * sizeof(double), &value, sizeof(double));
  }
  return bytes;
}

PyObject* RowType::GetColumn(PyObject* self, void* closure) {
  const auto* ref = static_cast<const ColumnRef*>(closure);
  return ref->type->Value(self, ref->column);
}

void RowType::Dealloc(PyObject* self) {
  PyTypeObject* type = Py_TYPE(self);
  if (const RowType* rowType = Of(self)) {
    for (std::size_t i = 0; i < rowType->columns_.size(); ++i)
      if (rowType->columns_[i].kind == CellKind::kText && (Present(self) & Bit(i)) == 0)
        Py_XDECREF(Cells(self)[i].text);
  }
  type->tp_free(self);
  Py_DECREF(type);  // a heap type's instances hold a reference to it
}

PyObject* RowType::Repr(PyObject* self) {
  const RowType* type = Of(self);
  const std::string& name = type->name_;
  PyObject* text = PyUnicode_FromString(name.substr(name.rfind('.') + 1).append("(").c_str());
  for (std::size_t i = 0; text != nullptr && i < type->columns_.size(); ++i) {
    PyObject* value = type->Value(self, i);
    PyObject* part =
        value == nullptr ? nullptr : PyUnicode_FromFormat("%s%s=%R", i == 0 ? "" : ", ", type->columns_[i].name, value);
    Py_XDECREF(value);
    PyUnicode_AppendAndDel(&text, part);
  }
  if (text != nullptr) PyUnicode_AppendAndDel(&text, PyUnicode_FromString(")"));
  return text;
}

PyObject* RowType::RichCompare(PyObject* self, PyObject* other, int op) {
  if ((op != Py_EQ && op != Py_NE) || Py_TYPE(self) != Py_TYPE(other)) Py_RETURN_NOTIMPLEMENTED;
  const RowType* type = Of(self);
  bool equal = true;
  for (std::size_t i = 0; equal && i < type->columns_.size(); ++i) {
    const Cell& a = Cells(self)[i];
    const Cell& b = Cells(other)[i];
    const bool hasA = (Present(self) & Bit(i)) != 0;
    const bool hasB = (Present(other) & Bit(i)) != 0;
    switch (type->columns_[i].kind) {
      case CellKind::kText: {
        if (!hasA && !hasB && (a.text == nullptr || b.text == nullptr)) {
          equal = a.text == b.text;
          break;
        }
        // A str, or digits on either side: compared as the strs they read as.
        PyObject* textA = type->Value(self, i);
        PyObject* textB = textA == nullptr ? nullptr : type->Value(other, i);
        const int same = textB == nullptr ? -1 : PyObject_RichCompareBool(textA, textB, Py_EQ);
        Py_XDECREF(textA);
        Py_XDECREF(textB);
        if (same < 0) return nullptr;
        equal = same == 1;
        break;
      }
      case CellKind::kInteger:
        equal = hasA == hasB && (!hasA || a.integer == b.integer);
        break;
      case CellKind::kNumber:
        equal = hasA == hasB && (!hasA || a.number == b.number);
        break;
    }
  }
  return NewRef((equal == (op == Py_EQ)) ? Py_True : Py_False);
}

PyObject* RowType::AsDict(PyObject* self, PyObject*) {
  const RowType* type = Of(self);
  PyObject* dict = PyDict_New();
  for (std::size_t i = 0; dict != nullptr && i < type->columns_.size(); ++i) {
    PyObject* value = type->Value(self, i);
    if (value == nullptr || PyDict_SetItemString(dict, type->columns_[i].name, value) != 0) Py_CLEAR(dict);
    Py_XDECREF(value);
  }
  return dict;
}

PyObject* RowType::Reduce(PyObject* self, PyObject*) {
  const RowType* type = Of(self);
  PyObject* values = PyTuple_New(static_cast<Py_ssize_t>(type->columns_.size()));
  for (std::size_t i = 0; values != nullptr && i < type->columns_.size(); ++i) {
    PyObject* value = type->Value(self, i);
    if (value == nullptr) {
      Py_CLEAR(values);
      break;
    }
    PyTuple_SET_ITEM(values, static_cast<Py_ssize_t>(i), value);
  }
  if (values == nullptr) return nullptr;
  PyObject* module = PyImport_ImportModule("tarsevo");
  PyObject* restore = module == nullptr ? nullptr : PyObject_GetAttrString(module, "_restore_row");
  Py_XDECREF(module);
  if (restore == nullptr) {
    Py_DECREF(values);
    return nullptr;
  }
  return Py_BuildValue("(N(ON))", restore, reinterpret_cast<PyObject*>(type->type_), values);
}

PyObject* RestoreRow(PyObject* typeObject, PyObject* values) {
  const RowType* type = nullptr;
  for (const RowType* t : Registry())
    if (reinterpret_cast<PyObject*>(t->Type()) == typeObject) type = t;
  const std::span<const Column> columns = type != nullptr ? type->Columns() : std::span<const Column>();
  if (type == nullptr || !PyTuple_Check(values) ||
      PyTuple_GET_SIZE(values) != static_cast<Py_ssize_t>(columns.size())) {
    PyErr_SetString(PyExc_TypeError, "_restore_row takes a result type and the tuple of its column values");
    return nullptr;
  }
  PyObject* row = type->New();
  for (std::size_t i = 0; row != nullptr && i < columns.size(); ++i) {
    PyObject* value = PyTuple_GET_ITEM(values, static_cast<Py_ssize_t>(i));
    if (value == Py_None) continue;
    bool fits = false;
    switch (columns[i].kind) {
      case CellKind::kText:
        fits = PyUnicode_Check(value);
        if (fits) RowType::SetText(row, i, NewRef(value));
        break;
      case CellKind::kInteger:
        fits = PyLong_Check(value);
        if (fits) RowType::SetInteger(row, i, PyLong_AsLongLong(value));
        break;
      case CellKind::kNumber:
        fits = PyFloat_Check(value);
        if (fits) RowType::SetNumber(row, i, PyFloat_AS_DOUBLE(value));
        break;
    }
    if (!fits || PyErr_Occurred()) {
      if (!PyErr_Occurred()) PyErr_Format(PyExc_TypeError, "a bad value for the column %s", columns[i].name);
      Py_CLEAR(row);
    }
  }
  return row;
}

}  // namespace tarsevo::python
