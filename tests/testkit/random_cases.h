// How many random cases a randomised test runs: TARSEVO_RANDOM_CASES, set
// by the build (lower for slow configurations such as the sanitizers).
#pragma once

namespace tarsevo::testkit {

inline constexpr long kRandomCases = TARSEVO_RANDOM_CASES;

}  // namespace tarsevo::testkit
