// The portable 128-bit steps (used where the compiler has no 128-bit integer)
// against exact references: the compiler's own 128-bit type where it exists,
// and identities that hold for any correct implementation.
#include <gtest/gtest.h>

#include <random>

#include "core/detail/u128.h"
#include "reference/reference_models.h"

namespace tarsevo {
namespace {

using detail::Div128By64Portable;
using detail::Mul64Portable;
using detail::U128;

// (hi:lo) == q * d + r with r < d, checked with the portable product.
void ExpectDivisionIdentity(uint64_t hi, uint64_t lo, uint64_t d) {
  uint64_t r = 0;
  const uint64_t q = Div128By64Portable(hi, lo, d, &r);
  ASSERT_LT(r, d);
  const U128 p = Mul64Portable(q, d);
  const uint64_t sumLo = p.lo + r;
  const uint64_t sumHi = p.hi + (sumLo < p.lo ? 1u : 0u);
  ASSERT_EQ(sumHi, hi) << hi << ":" << lo << " / " << d;
  ASSERT_EQ(sumLo, lo) << hi << ":" << lo << " / " << d;
}

TEST(U128, PortableProductEdges) {
  const uint64_t max = ~uint64_t{0};
  EXPECT_EQ(Mul64Portable(max, max).hi, max - 1);
  EXPECT_EQ(Mul64Portable(max, max).lo, 1u);
  EXPECT_EQ(Mul64Portable(uint64_t{1} << 63, 2).hi, 1u);
  EXPECT_EQ(Mul64Portable(uint64_t{1} << 63, 2).lo, 0u);
  EXPECT_EQ(Mul64Portable(0, max).hi, 0u);
}

TEST(U128, PortableDivisionEdges) {
  const uint64_t max = ~uint64_t{0};
  ExpectDivisionIdentity(max - 1, max, max);  // largest quotient
  ExpectDivisionIdentity(0, max, 1);
  ExpectDivisionIdentity(0, 12345, 7);
  ExpectDivisionIdentity(1, 0, 2);                      // 2^64 / 2
  ExpectDivisionIdentity(0x7FFF'FFFF, 0, 0x8000'0000);  // unnormalised divisor
  ExpectDivisionIdentity(0x8000'0000'0000'0000u - 1, max, 0x8000'0000'0000'0000u);
}

TEST(U128, PortableFormsAgreeWithReferencesOnRandomOperands) {
  std::mt19937_64 rng(20261215);
  for (long i = 0; i < testkit::kRandomCases; ++i) {
    const uint64_t a = rng() >> (rng() % 64), b = rng() >> (rng() % 64);
    const U128 p = Mul64Portable(a, b);
#if defined(__SIZEOF_INT128__)
    const U128 native = detail::Mul64(a, b);
    ASSERT_EQ(p.hi, native.hi);
    ASSERT_EQ(p.lo, native.lo);
#endif
    const uint64_t d = b | 1u;
    const uint64_t hi = a % d;
    ExpectDivisionIdentity(hi, rng(), d);
  }
}

}  // namespace
}  // namespace tarsevo
