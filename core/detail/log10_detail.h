// The logarithm's inner steps, visible to its tests.
#pragma once

#include <optional>

#include "core/detail/wide_float.h"
#include "core/extended.h"

namespace tarsevo::detail {

// The result of a 64N-bit evaluation lies within 2^(kLog10ErrorBits - 64N)
// (relative) of log10 x.
inline constexpr int kLog10ErrorBits = 20;

// log10 x for x > 0, evaluated with 64N-bit significands (N = 2 or 4).
template <int N>
WideFloat<N> Log10Approx(Extended x);

// The Extended nearest to w (ties to even), bits beyond the first 128 as sticky.
template <int N>
Extended RoundToExtended(const WideFloat<N>& w);

// log10 x correctly rounded, when a 64N-bit evaluation decides it; nullopt when
// the value lies too near a midpoint between two Extended values.
template <int N>
std::optional<Extended> Log10Decided(Extended x);

}  // namespace tarsevo::detail
