// Exact 64x64 -> 128-bit products and 128/64-bit divisions, the two wide
// integer steps the software arithmetic needs. Where the compiler has a
// 128-bit integer type it is used; elsewhere (MSVC) the portable forms run.
// Both give the same results: these are exact integer operations.
#pragma once

#include <bit>
#include <cstdint>

namespace tarsevo::detail {

struct U128 {
  uint64_t hi = 0;
  uint64_t lo = 0;
};

inline constexpr uint64_t kLow32Mask = 0xFFFF'FFFFu;

// a * b exactly, from four 32x32-bit partial products.
constexpr U128 Mul64Portable(uint64_t a, uint64_t b) {
  const uint64_t aLo = a & kLow32Mask, aHi = a >> 32;
  const uint64_t bLo = b & kLow32Mask, bHi = b >> 32;
  const uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
  const uint64_t mid = (ll >> 32) + (lh & kLow32Mask) + (hl & kLow32Mask);
  return U128{hh + (lh >> 32) + (hl >> 32) + (mid >> 32), (mid << 32) | (ll & kLow32Mask)};
}

// (hi:lo) / d with the remainder in *rem. Requires hi < d, so the quotient
// fits 64 bits. Long division by 32-bit digits (Knuth's algorithm D).
constexpr uint64_t Div128By64Portable(uint64_t hi, uint64_t lo, uint64_t d, uint64_t* rem) {
  constexpr uint64_t kBase = uint64_t{1} << 32;
  const int s = std::countl_zero(d);
  d <<= s;
  const uint64_t dHi = d >> 32, dLo = d & kLow32Mask;
  const uint64_t n32 = s == 0 ? hi : (hi << s) | (lo >> (64 - s));
  const uint64_t n10 = lo << s;
  const uint64_t n1 = n10 >> 32, n0 = n10 & kLow32Mask;

  uint64_t q1 = n32 / dHi;
  uint64_t rhat = n32 - q1 * dHi;
  while (q1 >= kBase || q1 * dLo > kBase * rhat + n1) {
    --q1;
    rhat += dHi;
    if (rhat >= kBase) break;
  }
  const uint64_t n21 = n32 * kBase + n1 - q1 * d;  // wraps modulo 2^64 by design
  uint64_t q0 = n21 / dHi;
  rhat = n21 - q0 * dHi;
  while (q0 >= kBase || q0 * dLo > kBase * rhat + n0) {
    --q0;
    rhat += dHi;
    if (rhat >= kBase) break;
  }
  if (rem != nullptr) *rem = (n21 * kBase + n0 - q0 * d) >> s;
  return q1 * kBase + q0;
}

#if defined(__SIZEOF_INT128__)
__extension__ using NativeU128 = unsigned __int128;

inline U128 Mul64(uint64_t a, uint64_t b) {
  const NativeU128 p = static_cast<NativeU128>(a) * b;
  return U128{static_cast<uint64_t>(p >> 64), static_cast<uint64_t>(p)};
}

inline uint64_t Div128By64(uint64_t hi, uint64_t lo, uint64_t d, uint64_t* rem) {
  const NativeU128 n = (static_cast<NativeU128>(hi) << 64) | lo;
  if (rem != nullptr) *rem = static_cast<uint64_t>(n % d);
  return static_cast<uint64_t>(n / d);
}
#else
inline U128 Mul64(uint64_t a, uint64_t b) { return Mul64Portable(a, b); }
inline uint64_t Div128By64(uint64_t hi, uint64_t lo, uint64_t d, uint64_t* rem) {
  return Div128By64Portable(hi, lo, d, rem);
}
#endif

// (hi:lo) shifted right by count (0..127 or more) with every bit shifted out
// ORed into the lowest bit of the result ("jamming"), so that a non-zero tail
// stays visible to rounding.
constexpr U128 ShiftRightJam128(U128 x, int count) {
  if (count <= 0) return x;
  if (count < 64) {
    const uint64_t lost = x.lo << (64 - count);
    return U128{x.hi >> count, (x.hi << (64 - count)) | (x.lo >> count) | (lost != 0 ? 1u : 0u)};
  }
  if (count == 64) return U128{0, x.hi | (x.lo != 0 ? 1u : 0u)};
  if (count < 128) {
    const uint64_t lost = (x.hi << (128 - count)) | x.lo;
    return U128{0, (x.hi >> (count - 64)) | (lost != 0 ? 1u : 0u)};
  }
  return U128{0, (x.hi | x.lo) != 0 ? 1u : 0u};
}

}  // namespace tarsevo::detail
