// std::bit_cast where the standard library lacks it (libc++ 14, which
// Emscripten 3.1.6 ships): the same bits through memcpy. Where the library has
// it (__cpp_lib_bit_cast), BitCast is std::bit_cast itself.
//   BitCast<uint64_t>(1.0) -> 0x3FF0000000000000
#pragma once

#include <bit>
#include <cstring>
#include <type_traits>

namespace tarsevo::compat {

#if defined(__cpp_lib_bit_cast)
template <typename To, typename From>
constexpr To BitCast(const From& from) noexcept {
  return std::bit_cast<To>(from);
}
#else
template <typename To, typename From>
To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}
#endif

}  // namespace tarsevo::compat
