#include "python/bindings/inputs.h"

#include <array>
#include <charconv>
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

[[noreturn]] void BadItem(py::handle item, uint64_t number) {
  throw py::type_error("sequences must be strs or (name, sequence) pairs of strs; item " + std::to_string(number) +
                       " is " + std::string(py::str(py::repr(item))).substr(0, 80));
}

}  // namespace

Inputs::Inputs(py::handle iterable) {
  if (PyUnicode_Check(iterable.ptr())) throw py::type_error("one str is one sequence, not a list of them");
  py::iterator items = py::iter(iterable);  // TypeError for an object that is not iterable
  if (PyList_Check(iterable.ptr()) || PyTuple_Check(iterable.ptr())) {
    const auto size = static_cast<std::size_t>(PySequence_Fast_GET_SIZE(iterable.ptr()));
    held_.reserve(size);
    oligos_.reserve(size);
  }
  uint64_t number = 0;
  for (py::handle item : items) Add(item, ++number);
}

Inputs Inputs::One(py::handle sequence) {
  Inputs inputs;
  inputs.Add(sequence, 1);
  return inputs;
}

void Inputs::Add(py::handle item, uint64_t number) {
  PyObject* object = item.ptr();
  if (PyUnicode_Check(object)) {
    oligos_.push_back({nullptr, object, Utf8(object), number});
  } else if ((PyTuple_Check(object) || PyList_Check(object)) && PySequence_Fast_GET_SIZE(object) == 2 &&
             PyUnicode_Check(PySequence_Fast_GET_ITEM(object, 0)) &&
             PyUnicode_Check(PySequence_Fast_GET_ITEM(object, 1))) {
    if (PyList_Check(object)) {
      // A list may change after it is read: keep its two strs themselves.
      object = PyTuple_Pack(2, PyList_GET_ITEM(object, 0), PyList_GET_ITEM(object, 1));
      if (object == nullptr) throw py::error_already_set();
      held_.push_back(py::reinterpret_steal<py::object>(object));
    }
    PyObject* sequence = PyTuple_GET_ITEM(object, 1);
    oligos_.push_back({PyTuple_GET_ITEM(object, 0), sequence, Utf8(sequence), number});
  } else {
    BadItem(item, number);
  }
  held_.push_back(py::reinterpret_borrow<py::object>(item));
}

PyObject* NameOf(const InputOligo& oligo) {
  if (oligo.name != nullptr) {
    Py_INCREF(oligo.name);
    return oligo.name;
  }
  std::array<char, 24> digits;
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), oligo.number).ptr;
  return PyUnicode_FromStringAndSize(digits.data(), end - digits.data());
}

PyObject* TextOf(std::string_view bytes) {
  const auto size = static_cast<Py_ssize_t>(bytes.size());
  if (batch::IsUtf8(bytes)) return PyUnicode_DecodeUTF8(bytes.data(), size, nullptr);
  return PyUnicode_DecodeLatin1(bytes.data(), size, nullptr);
}

PyObject* EmptyText() {
  static PyObject* empty = PyUnicode_FromStringAndSize("", 0);  // immortal here: never released
  Py_XINCREF(empty);
  return empty;
}

}  // namespace tarsevo::python
