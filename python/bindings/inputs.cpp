#include "python/bindings/inputs.h"

#include <stdexcept>
#include <string>

#include "batch/field_encoding.h"

namespace tarsevo::python {
namespace {

namespace py = pybind11;

std::string_view Utf8(PyObject* text) {
  Py_ssize_t size = 0;
  const char* bytes = PyUnicode_AsUTF8AndSize(text, &size);
  if (bytes == nullptr) throw py::error_already_set();
  return {bytes, static_cast<std::size_t>(size)};
}

[[noreturn]] void BadItem(PyObject* item, std::size_t number) {
  std::string text = py::str(py::repr(item));
  if (text.size() > 80) text = text.substr(0, 77) + "...";
  throw py::type_error("sequences must be strs or (name, sequence) pairs of strs; item " + std::to_string(number) +
                       " is " + text);
}

}  // namespace

OligoItems::OligoItems(py::handle iterable, ItemLifetime lifetime) {
  if (PyUnicode_Check(iterable.ptr())) throw py::type_error("one str is one sequence, not a list of them");
  if (lifetime == ItemLifetime::kReading && (PyList_CheckExact(iterable.ptr()) || PyTuple_CheckExact(iterable.ptr()))) {
    items_ = py::reinterpret_borrow<py::object>(iterable);
  } else {
    items_ = py::reinterpret_steal<py::object>(PySequence_Tuple(iterable.ptr()));
    if (!items_) throw py::error_already_set();
  }
  size_ = static_cast<std::size_t>(PySequence_Fast_GET_SIZE(items_.ptr()));
}

void OligoItems::ShorterList() { throw std::runtime_error("the list of sequences became shorter during the call"); }

OligoItem OligoItems::SlowItem(PyObject* item, std::size_t i) const {
  if (PyUnicode_Check(item)) return {nullptr, item, Utf8(item)};
  if ((PyTuple_Check(item) || PyList_Check(item)) && PySequence_Fast_GET_SIZE(item) == 2) {
    PyObject* name = PySequence_Fast_GET_ITEM(item, 0);
    PyObject* sequence = PySequence_Fast_GET_ITEM(item, 1);
    if (PyUnicode_Check(name) && PyUnicode_Check(sequence)) return {name, sequence, Utf8(sequence)};
  }
  BadItem(item, i + 1);
}

OligoItem SingleOligo(const char* function, py::handle sequence) {
  if (!PyUnicode_Check(sequence.ptr()))
    throw py::type_error(std::string(function) + "() takes the sequence as a str, not '" +
                         Py_TYPE(sequence.ptr())->tp_name + "'");
  return {nullptr, sequence.ptr(), Utf8(sequence.ptr())};
}

PyObject* TextOf(std::string_view bytes) {
  const auto size = static_cast<Py_ssize_t>(bytes.size());
  if (batch::IsUtf8(bytes)) return PyUnicode_DecodeUTF8(bytes.data(), size, nullptr);
  return PyUnicode_DecodeLatin1(bytes.data(), size, nullptr);
}

PyObject* EmptyText() {
  static PyObject* empty = PyUnicode_FromStringAndSize("", 0);  // made once, never released
  Py_XINCREF(empty);
  return empty;
}

}  // namespace tarsevo::python
