// Storing: the 40-bit rounding by the first dropped bit (ties away from
// zero), the silent zero below 2^-128 and the overflow at 2^127, with both
// neighbours of every boundary named; then the rounding rule checked on
// random values with exact x87 arithmetic.
#include <gtest/gtest.h>

#include <cmath>

#include "core/number_text.h"
#include "core/stored_real.h"
#include "reference/outcome.h"
#include "reference/reference_models.h"
#include "testkit/test_names.h"

namespace tarsevo {
namespace {

using testkit::Capture;
using testkit::Outcome;

constexpr uint64_t kLead = Extended::kLeadingBit;
constexpr uint64_t kStoredUlp = uint64_t{1} << 24;  // one unit in the 40th bit
constexpr int kBias = Extended::kExponentBias;

Extended Bits(int se, uint64_t sig) { return Extended::FromBits(static_cast<uint16_t>(se), sig); }
Extended Text(const char* t) { return TextToReal(t, '.'); }
Outcome Store(Extended x) {
  return Capture([&] { return TStoredReal(x).Value(); });
}

struct StoreCase {
  const char* name;
  Extended input;
  Outcome stored;
};

class StoreTable : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StoreTable, RoundsTo40BitsOrFails) { EXPECT_EQ(Store(GetParam().input), GetParam().stored); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreTable,
    ::testing::Values(
        StoreCase{"ExactValueStays", Bits(kBias, kLead | kStoredUlp), Outcome::Of(Bits(kBias, kLead | kStoredUlp))},
        // 1 + 2^-40 is halfway between 1 and 1 + 2^-39: away from zero.
        StoreCase{"TieRoundsAway", Bits(kBias, kLead | (kStoredUlp >> 1)), Outcome::Of(Bits(kBias, kLead | kStoredUlp))},
        StoreCase{"NegativeTieRoundsAway", Bits(kBias | Extended::kSignBit, kLead | (kStoredUlp >> 1)),
                  Outcome::Of(Bits(kBias | Extended::kSignBit, kLead | kStoredUlp))},
        StoreCase{"JustBelowTieTruncates", Bits(kBias, kLead | ((kStoredUlp >> 1) - 1)), Outcome::Of(Bits(kBias, kLead))},
        // Ties go away even from an even neighbour: 1 + 3 * 2^-40 -> 1 + 2^-38.
        StoreCase{"TieFromOddGoesUp", Bits(kBias, kLead | kStoredUlp | (kStoredUlp >> 1)),
                  Outcome::Of(Bits(kBias, kLead | (2 * kStoredUlp)))},
        StoreCase{"RoundingCarriesIntoNextBinade", Bits(kBias, ~uint64_t{0}), Outcome::Of(Bits(kBias + 1, kLead))},
        StoreCase{"ZeroStaysZero", Extended(), Outcome::Of(Extended())},
        StoreCase{"MinusZeroStoresPlusZero", -Extended(), Outcome::Of(Extended())},
        StoreCase{"SmallestStoredValue", Bits(kBias - 128, kLead), Outcome::Of(Bits(kBias - 128, kLead))},
        // Below 2^-128 before rounding is zero, even where rounding would reach 2^-128.
        StoreCase{"JustBelowSmallestIsZero", Bits(kBias - 129, ~uint64_t{0}), Outcome::Of(Extended())},
        StoreCase{"NegativeBelowSmallestIsPlusZero", Bits((kBias - 130) | Extended::kSignBit, kLead), Outcome::Of(Extended())},
        StoreCase{"SubnormalIsZero", Bits(0, 12345), Outcome::Of(Extended())},
        StoreCase{"LargestStoredValue", Bits(kBias + 126, ~(kStoredUlp - 1)), Outcome::Of(Bits(kBias + 126, ~(kStoredUlp - 1)))},
        StoreCase{"BelowTieUnderTheTopTruncates", Bits(kBias + 126, ~uint64_t{0} - (kStoredUlp >> 1)),
                  Outcome::Of(Bits(kBias + 126, ~(kStoredUlp - 1)))},
        StoreCase{"TieUnderTheTopOverflows", Bits(kBias + 126, ~uint64_t{0} - (kStoredUlp >> 1) + 1),
                  Outcome::Failed(Fault::kOverflow)},
        StoreCase{"TwoToThe127Overflows", Bits(kBias + 127, kLead), Outcome::Failed(Fault::kOverflow)},
        StoreCase{"MinusTwoToThe127Overflows", Bits((kBias + 127) | Extended::kSignBit, kLead), Outcome::Failed(Fault::kOverflow)},
        StoreCase{"HugeOverflows", Bits(Extended::kMaxBiasedExponent, kLead), Outcome::Failed(Fault::kOverflow)}),
    testkit::ByName());
// clang-format on

struct DecimalCase {
  const char* decimal;      // a value as typed
  const char* storedExact;  // the exact decimal of the value stored for it
};

class StoredDecimals : public ::testing::TestWithParam<DecimalCase> {};

// The stored values the program's figures depend on, as exact decimals: the
// text converter is exact, so converting the exact decimal must give the very
// same bits.
TEST_P(StoredDecimals, StoreTheExactValue) {
  const TStoredReal stored(Text(GetParam().decimal));
  EXPECT_TRUE(stored.Value().SameBits(Text(GetParam().storedExact))) << testkit::Describe(stored.Value());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Values, StoredDecimals,
                         ::testing::Values(DecimalCase{"313.21", "313.209999999962747097015380859375"},
                                           DecimalCase{"289.18", "289.1800000001676380634307861328125"},
                                           DecimalCase{"329.21", "329.209999999962747097015380859375"},
                                           DecimalCase{"304.2", "304.200000000186264514923095703125"},
                                           DecimalCase{"1155.8", "1155.8000000007450580596923828125"},
                                           DecimalCase{"50", "50"}, DecimalCase{"-0.001", "-0.0009999999999994457766661071218550205230712890625"}),
                         testkit::ByIndex());
// clang-format on

TEST(StoredReal, RandomValuesStoreTheNearerNeighbourTiesAway) {
  if (!testkit::kLongDoubleIsX87) GTEST_SKIP() << "needs the x87 long double for exact differences";
  testkit::OperandGenerator gen(4040);
  for (long i = 0; i < testkit::kRandomCases; ++i) {
    Extended x = gen.Any();
    if (i % 4 == 0) {  // exact ties
      x = Extended::FromBits(x.SignExp(), (x.Significand() & ~(kStoredUlp - 1)) | (kStoredUlp >> 1));
    }
    const long double v = testkit::ToLongDouble(x);
    const long double magnitude = std::fabs(v);
    if (magnitude < std::ldexp(1.0L, -128) || x.BiasedExponent() == 0) {
      ASSERT_TRUE(TStoredReal(x).Value().SameBits(Extended())) << testkit::Describe(x);
      continue;
    }
    // The two 40-bit neighbours of |v| and the gap between them.
    int e = 0;
    const long double m = std::frexp(magnitude, &e);  // magnitude = m * 2^e, m in [0.5, 1)
    const long double down = std::ldexp(std::floor(std::ldexp(m, 40)), e - 40);
    const long double up = down + std::ldexp(1.0L, e - 40);
    const long double below = magnitude - down, above = up - magnitude;  // exact (Sterbenz)
    const long double nearer = below < above ? down : up;                // ties (below == above) go up: away from zero
    if (nearer >= std::ldexp(1.0L, 127)) {
      ASSERT_EQ(Store(x), Outcome::Failed(Fault::kOverflow)) << testkit::Describe(x);
      continue;
    }
    const long double want = v < 0 ? -nearer : nearer;
    ASSERT_TRUE(TStoredReal(x).Value().SameBits(testkit::FromLongDouble(want))) << testkit::Describe(x);
  }
}

}  // namespace
}  // namespace tarsevo
