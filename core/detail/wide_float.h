// WideFloat<N>: a binary floating-point number with an N-word (64N-bit)
// significand and a wide exponent, for the logarithm's inner computations.
// Every operation truncates (rounds toward zero), so each result differs from
// the exact one by less than 2 units in its last place: a relative error below
// 2^(2 - 64N). No overflow, underflow or special values: the logarithm only
// feeds it finite non-zero values of moderate exponent.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "core/detail/u128.h"

namespace tarsevo::detail {

// A constant as a 256-bit mantissa (most significant word first, leading bit
// set) and exponent: value = mantissa * 2^(exponent - 256).
struct LogConstant {
  std::array<uint64_t, 4> words;
  int32_t exponent;
};

template <int N>
struct WideFloat {
  // value = (-1)^negative * m * 2^(exp - 64N), m[0] the most significant word.
  // Normalised: the leading bit of m[0] is set, or every word is 0 (zero).
  bool negative = false;
  int32_t exp = 0;
  std::array<uint64_t, static_cast<size_t>(N)> m{};

  bool IsZero() const { return m[0] == 0; }

  // The constant truncated to N words (N <= 4).
  static WideFloat FromConstant(const LogConstant& c, bool negative = false) {
    static_assert(N <= 4);
    WideFloat w;
    w.negative = negative;
    w.exp = c.exponent;
    for (int i = 0; i < N; ++i) w.m[static_cast<size_t>(i)] = c.words[static_cast<size_t>(i)];
    return w;
  }

  // sign * (hi:lo) * 2^scale exactly (N >= 2).
  static WideFloat FromU128(bool negative, U128 value, int32_t scale) {
    static_assert(N >= 2);
    WideFloat w;
    w.negative = negative;
    w.m[0] = value.hi;
    w.m[1] = value.lo;
    w.exp = scale + 128;
    w.Normalize();
    return w;
  }

  // Shifts the significand left until its leading bit is set; zero stays zero.
  void Normalize() {
    int words = 0;
    while (words < N && m[static_cast<size_t>(words)] == 0) ++words;
    if (words == N) {
      exp = 0;
      negative = false;
      return;
    }
    if (words > 0) {
      for (int i = 0; i < N; ++i) m[static_cast<size_t>(i)] = i + words < N ? m[static_cast<size_t>(i + words)] : 0;
      exp -= 64 * words;
    }
    const int bits = std::countl_zero(m[0]);
    if (bits > 0) {
      for (int i = 0; i < N; ++i) {
        const uint64_t next = i + 1 < N ? m[static_cast<size_t>(i + 1)] : 0;
        m[static_cast<size_t>(i)] = (m[static_cast<size_t>(i)] << bits) | (next >> (64 - bits));
      }
      exp -= bits;
    }
  }
};

// The significand shifted right by count bits, the bits shifted out dropped.
template <int N>
std::array<uint64_t, static_cast<size_t>(N)> ShiftRightTruncate(const std::array<uint64_t, static_cast<size_t>(N)>& m,
                                                                int32_t count) {
  std::array<uint64_t, static_cast<size_t>(N)> r{};
  if (count >= 64 * N) return r;
  const int words = count / 64, bits = count % 64;
  for (int i = N - 1; i >= words; --i) {
    const uint64_t hi = m[static_cast<size_t>(i - words)];
    const uint64_t lo = i - words - 1 >= 0 ? m[static_cast<size_t>(i - words - 1)] : 0;
    r[static_cast<size_t>(i)] = bits == 0 ? hi : (hi >> bits) | (lo << (64 - bits));
  }
  return r;
}

// a * b, the product truncated to N words.
template <int N>
WideFloat<N> Mul(const WideFloat<N>& a, const WideFloat<N>& b) {
  if (a.IsZero() || b.IsZero()) return WideFloat<N>{};
  // Schoolbook product into 2N words, least significant last.
  std::array<uint64_t, static_cast<size_t>(2 * N)> p{};
  for (int i = N - 1; i >= 0; --i) {
    uint64_t carry = 0;
    for (int j = N - 1; j >= 0; --j) {
      const U128 t = Mul64(a.m[static_cast<size_t>(i)], b.m[static_cast<size_t>(j)]);
      uint64_t& slot = p[static_cast<size_t>(i + j + 1)];
      uint64_t lo = t.lo + slot;
      uint64_t hi = t.hi + (lo < slot ? 1u : 0u);
      lo += carry;
      hi += lo < carry ? 1u : 0u;
      slot = lo;
      carry = hi;
    }
    p[static_cast<size_t>(i)] = carry;
  }
  WideFloat<N> r;
  r.negative = a.negative != b.negative;
  r.exp = a.exp + b.exp;
  // The product of two normalised significands has its leading bit at the top
  // or one below; in the second case take one more bit from below.
  const bool shift = (p[0] >> 63) == 0;
  for (int i = 0; i < N; ++i) {
    const uint64_t w = p[static_cast<size_t>(i)];
    r.m[static_cast<size_t>(i)] = shift ? (w << 1) | (p[static_cast<size_t>(i + 1)] >> 63) : w;
  }
  if (shift) --r.exp;
  return r;
}

// a * k for an integer 0 <= k < 2^63, truncated.
template <int N>
WideFloat<N> MulSmall(const WideFloat<N>& a, uint64_t k) {
  if (a.IsZero() || k == 0) return WideFloat<N>{};
  std::array<uint64_t, static_cast<size_t>(N + 1)> p{};
  uint64_t carry = 0;
  for (int i = N - 1; i >= 0; --i) {
    const U128 t = Mul64(a.m[static_cast<size_t>(i)], k);
    const uint64_t lo = t.lo + carry;
    carry = t.hi + (lo < carry ? 1u : 0u);
    p[static_cast<size_t>(i + 1)] = lo;
  }
  p[0] = carry;
  // Bring the leading bit of the N+1 words to the top of N words.
  const int lead = p[0] == 0 ? 64 : std::countl_zero(p[0]);
  const int drop = 64 - lead;  // bits of the top word above the N-word window
  WideFloat<N> r;
  r.negative = a.negative;
  r.exp = a.exp + drop;
  for (int i = 0; i < N; ++i) {
    const uint64_t hi = p[static_cast<size_t>(i)], lo = p[static_cast<size_t>(i + 1)];
    r.m[static_cast<size_t>(i)] = drop == 0 ? lo : (hi << (64 - drop)) | (lo >> drop);
  }
  return r;
}

// a / k for an integer 0 < k < 2^63, truncated.
template <int N>
WideFloat<N> DivSmall(const WideFloat<N>& a, uint64_t k) {
  if (a.IsZero()) return a;
  // N + 1 quotient words, so that normalising has bits to shift in.
  std::array<uint64_t, static_cast<size_t>(N + 1)> q{};
  uint64_t rem = 0;
  for (int i = 0; i <= N; ++i) {
    const uint64_t digit = i < N ? a.m[static_cast<size_t>(i)] : 0;
    q[static_cast<size_t>(i)] = Div128By64(rem, digit, k, &rem);
  }
  // q has value m / k scaled by 2^64 (one extra word); normalise it.
  const int lead = std::countl_zero(q[0]);  // q[0] != 0 unless k > m[0], handled below
  WideFloat<N> r;
  r.negative = a.negative;
  if (q[0] == 0) {
    // k > top word: the quotient starts in q[1]; N words from q[1..N].
    const int bits = std::countl_zero(q[1]);
    for (int i = 0; i < N; ++i) {
      const uint64_t hi = q[static_cast<size_t>(i + 1)];
      const uint64_t lo = i + 2 <= N ? q[static_cast<size_t>(i + 2)] : 0;
      r.m[static_cast<size_t>(i)] = bits == 0 ? hi : (hi << bits) | (lo >> (64 - bits));
    }
    r.exp = a.exp - 64 - bits;
    return r;
  }
  for (int i = 0; i < N; ++i) {
    const uint64_t hi = q[static_cast<size_t>(i)], lo = q[static_cast<size_t>(i + 1)];
    r.m[static_cast<size_t>(i)] = lead == 0 ? hi : (hi << lead) | (lo >> (64 - lead));
  }
  r.exp = a.exp - lead;
  return r;
}

// a + b, truncated: the smaller operand is aligned by dropping the bits it
// shifts out, then the exact sum or difference of the aligned values is
// normalised.
template <int N>
WideFloat<N> Add(const WideFloat<N>& a, const WideFloat<N>& b) {
  if (b.IsZero()) return a;
  if (a.IsZero()) return b;
  const bool aLarger = a.exp != b.exp ? a.exp > b.exp : a.m >= b.m;
  const WideFloat<N>& big = aLarger ? a : b;
  const WideFloat<N>& small = aLarger ? b : a;
  const std::array<uint64_t, static_cast<size_t>(N)> aligned = ShiftRightTruncate<N>(small.m, big.exp - small.exp);
  WideFloat<N> r;
  r.negative = big.negative;
  r.exp = big.exp;
  if (big.negative == small.negative) {
    uint64_t carry = 0;
    for (int i = N - 1; i >= 0; --i) {
      const size_t k = static_cast<size_t>(i);
      const uint64_t s = big.m[k] + aligned[k];
      const uint64_t c1 = s < big.m[k] ? 1u : 0u;
      r.m[k] = s + carry;
      carry = c1 + (r.m[k] < s ? 1u : 0u);
    }
    if (carry != 0) {
      for (int i = N - 1; i >= 0; --i) {
        const size_t k = static_cast<size_t>(i);
        const uint64_t above = i > 0 ? r.m[k - 1] : 1u;
        r.m[k] = (r.m[k] >> 1) | (above << 63);
      }
      ++r.exp;
    }
    return r;
  }
  uint64_t borrow = 0;
  for (int i = N - 1; i >= 0; --i) {
    const size_t k = static_cast<size_t>(i);
    const uint64_t d = big.m[k] - aligned[k];
    const uint64_t b1 = big.m[k] < aligned[k] ? 1u : 0u;
    r.m[k] = d - borrow;
    borrow = b1 + (d < borrow ? 1u : 0u);
  }
  r.Normalize();
  return r;
}

}  // namespace tarsevo::detail
