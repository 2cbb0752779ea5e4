// The oligos a function takes: one str, or any iterable of strs and
// (name, sequence) pairs, named as tarsevo-cli names the oligos of a list:
// an unnamed one by its 1-based number among them all.
//
//   "ACGT"                                  -> one oligo (the function returns one result)
//   ["ACGT", ("fwd", "GGCC"), "TTAA"]       -> "1" ACGT, "fwd" GGCC, "3" TTAA
//   (s for s in open("list"))               -> any iterable, read once
//   [b"ACGT"], [("x",)], [5]                -> TypeError naming the item
//
// A sequence reaches the library as its UTF-8 bytes, as a UTF-8 list file
// gives them to tarsevo-cli; texts come back from the library's bytes as
// tarsevo-cli's JSON writes them (UTF-8, or Latin-1 when they are not UTF-8).
#pragma once

#include <Python.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace tarsevo::python {

struct InputOligo {
  PyObject* name;          // borrowed from the Inputs; null: unnamed
  PyObject* sequence;      // the str, borrowed from the Inputs
  std::string_view bytes;  // its UTF-8 bytes, valid as long as the Inputs
  uint64_t number;         // 1-based
};

class Inputs {
 public:
  // Reads every item of an iterable (under the GIL). Throws
  // pybind11::type_error for an item that is neither a str nor a pair of
  // strs, and pybind11::error_already_set for an error of the iteration or a
  // str that has no UTF-8 form.
  explicit Inputs(pybind11::handle iterable);

  // One str as the only oligo, named "1".
  static Inputs One(pybind11::handle sequence);

  const std::vector<InputOligo>& Oligos() const { return oligos_; }

 private:
  Inputs() = default;
  void Add(pybind11::handle item, uint64_t number);

  std::vector<pybind11::object> held_;  // the items, which keep the strs alive
  std::vector<InputOligo> oligos_;
};

// An oligo's name as a new str: its own, or its number's digits.
PyObject* NameOf(const InputOligo& oligo);

// The str of bytes the library wrote, as tarsevo-cli's JSON gives it: UTF-8
// where they are UTF-8, else each byte as the Latin-1 character of the same
// number. A new reference; null with a Python error set.
PyObject* TextOf(std::string_view bytes);

// The str "" shared by every row without an error (a new reference).
PyObject* EmptyText();

}  // namespace tarsevo::python
