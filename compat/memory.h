// std::make_unique_for_overwrite for arrays where the standard library lacks
// it (libc++ 14, which Emscripten 3.1.6 ships): the same uninitialised array
// through new[]. Where the library has it (__cpp_lib_smart_ptr_for_overwrite),
// MakeUniqueForOverwrite is the standard one.
//   MakeUniqueForOverwrite<char[]>(4096) -> 4096 chars, not zeroed
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace tarsevo::compat {

template <typename T>
requires std::is_unbounded_array_v<T> std::unique_ptr<T> MakeUniqueForOverwrite(std::size_t size) {
#if defined(__cpp_lib_smart_ptr_for_overwrite)
  return std::make_unique_for_overwrite<T>(size);
#else
  return std::unique_ptr<T>(new std::remove_extent_t<T>[size]);
#endif
}

}  // namespace tarsevo::compat
