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

#include <cstddef>
#include <string_view>

namespace tarsevo::python {

// One oligo of the items: its name (null: unnamed), its sequence and that
// str's UTF-8 bytes, all borrowed from the items, valid under the GIL as
// long as the items are.
struct OligoItem {
  PyObject* name;
  PyObject* sequence;
  std::string_view bytes;
};

// How long the items' objects must live: as long as the OligoItems (a
// function that reads the sequences' bytes after it has let go of the GIL),
// or only until each item has been read (a function that copies what it
// needs of an item as it reads it, under the GIL, running no Python code
// from the first item to the last).
enum class ItemLifetime { kItems, kReading };

class OligoItems {
 public:
  // The items of an iterable, read once into a tuple of their own, so that
  // nothing a caller's thread does to a list changes them; under
  // ItemLifetime::kReading a list is read in place, as no other thread runs
  // while its items are read. Throws pybind11::type_error for a str (one str
  // is one oligo, not many) and pybind11::error_already_set for an object
  // that is not iterable or an error of its iteration.
  explicit OligoItems(pybind11::handle iterable, ItemLifetime lifetime = ItemLifetime::kItems);

  std::size_t Size() const { return size_; }

  // The oligo of item i (under the GIL). Throws pybind11::type_error for an
  // item that is neither a str nor a pair of strs (naming the item by its
  // 1-based number), pybind11::error_already_set for a str without a UTF-8
  // form (a lone surrogate), RuntimeError for a list read in place that has
  // become shorter (a finalizer's doing, before the reading began).
  OligoItem Item(std::size_t i) const {
    PyObject* item = Object(i);
    if (PyUnicode_CheckExact(item) && PyUnicode_IS_COMPACT_ASCII(item))
      return {nullptr,
              item,
              {static_cast<const char*>(PyUnicode_DATA(item)), static_cast<std::size_t>(PyUnicode_GET_LENGTH(item))}};
    return SlowItem(item, i);
  }
  // Brings item i's object towards the cache, ahead of Item(i) (nothing
  // beyond the last item).
  void Prefetch(std::size_t i) const {
    if (i >= Size() || static_cast<Py_ssize_t>(i) >= PySequence_Fast_GET_SIZE(items_.ptr())) return;
    const char* object = reinterpret_cast<const char*>(PySequence_Fast_ITEMS(items_.ptr())[i]);
    __builtin_prefetch(object);
    __builtin_prefetch(object + 64);
  }

 private:
  PyObject* Object(std::size_t i) const {
    if (static_cast<Py_ssize_t>(i) >= PySequence_Fast_GET_SIZE(items_.ptr())) ShorterList();
    return PySequence_Fast_ITEMS(items_.ptr())[i];
  }
  [[noreturn]] static void ShorterList();
  OligoItem SlowItem(PyObject* item, std::size_t i) const;

  pybind11::object items_;  // a tuple, or a list read in place
  std::size_t size_ = 0;
};

// One str as an oligo (pybind11::type_error for another object, naming the
// function).
OligoItem SingleOligo(const char* function, pybind11::handle sequence);

// The str of bytes the library wrote, as tarsevo-cli's JSON gives it: UTF-8
// where they are UTF-8, else each byte as the Latin-1 character of the same
// number. A new reference; null with a Python error set.
PyObject* TextOf(std::string_view bytes);

// The str "" shared by every row without an error (a new reference).
PyObject* EmptyText();

}  // namespace tarsevo::python
