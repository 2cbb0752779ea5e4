// The base-10 logarithm: exact cases and faults, then correct rounding
// against MPFR over many random arguments, and the two working precisions
// against each other.
#include <gtest/gtest.h>

#include "core/detail/log10_detail.h"
#include "core/extended.h"
#include "reference/outcome.h"
#include "reference/reference_models.h"
#include "testkit/test_names.h"

namespace tarsevo {
namespace {

using testkit::Capture;
using testkit::Outcome;

// Checks Log10 from three sides: fixed results and faults, MPFR's rounded value as the judge, and
// the internal Log10Decided and RoundToExtended directly. ExpectCorrectlyRounded is the shared
// step for the MPFR checks, used with hand-picked edges and with random arguments. Log10Decided
// returns an optional, empty where its working precision cannot settle the rounding, and the test
// of the two precisions relies on the wider one always settling it. That test and the midpoint
// test need no MPFR.
Extended Int(int64_t v) { return Extended::FromInt(v); }

TEST(Log10, PowersOfTenGiveTheirExponentExactly) {
  int64_t p = 1;
  for (int k = 0; k <= 18; ++k) {
    EXPECT_TRUE(Log10(Int(p)).SameBits(Int(k))) << "10^" << k;
    // 10^18 still fits in an int64_t but 10^19 does not, so the last pass must not multiply again:
    // signed overflow is undefined.
    if (k < 18) p *= 10;
  }
}

// The bit comparison matters because minus zero would pass with ==.
TEST(Log10, OneGivesPlusZero) { EXPECT_TRUE(Log10(Int(1)).SameBits(Extended())); }

struct FaultCase {
  const char* name;
  Extended x;
  Fault fault;
};

class Log10Faults : public ::testing::TestWithParam<FaultCase> {};

// Minus zero is expected to fault like plus zero and not like a negative number, so the sign bit
// alone cannot decide which fault is raised.
TEST_P(Log10Faults, RaiseTheirFault) {
  EXPECT_EQ(Capture([&] { return Log10(GetParam().x); }), Outcome::Failed(GetParam().fault));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, Log10Faults,
                         ::testing::Values(FaultCase{"Zero", Extended(), Fault::kDivisionByZero},
                                           FaultCase{"MinusZero", -Extended(), Fault::kDivisionByZero},
                                           FaultCase{"MinusOne", Int(-1), Fault::kInvalidOperation},
                                           FaultCase{"MinusSubnormal", Extended::FromBits(Extended::kSignBit, 1),
                                                     Fault::kInvalidOperation}),
                         testkit::ByName());
// clang-format on

#if defined(TARSEVO_HAVE_MPFR)

void ExpectCorrectlyRounded(Extended x) {
  const testkit::MpfrResult m = testkit::MpfrLog10(x);
  // The optional must hold a value before it is dereferenced below. A failed ASSERT returns from
  // this helper only, and the caller carries on unless it checks.
  ASSERT_TRUE(m.value.has_value());
  const Extended actual = Log10(x);
  ASSERT_TRUE(actual.SameBits(*m.value)) << "log10 " << testkit::Describe(x) << " = " << testkit::Describe(actual)
                                         << ", correctly rounded " << testkit::Describe(*m.value);
}

TEST(Log10, ExtremesAndNeighboursOfOne) {
  const Extended cases[] = {
      Extended::FromBits(0, 1),                                                // smallest subnormal
      Extended::FromBits(0, Extended::kLeadingBit - 1),                        // largest subnormal
      Extended::FromBits(1, Extended::kLeadingBit),                            // smallest normal
      Extended::FromBits(Extended::kMaxBiasedExponent, ~uint64_t{0}),          // largest
      Extended::FromBits(Extended::kExponentBias, Extended::kLeadingBit | 1),  // 1 + 2^-63
      Extended::FromBits(Extended::kExponentBias - 1, ~uint64_t{0}),           // 1 - 2^-64
      Extended::FromBits(Extended::kExponentBias, uint64_t{3} << 62),          // 1.5
      Extended::FromBits(Extended::kExponentBias, (uint64_t{3} << 62) - 1),    // just below 1.5
      Extended::FromBits(Extended::kExponentBias - 1, uint64_t{3} << 62),      // 0.75
      Int(10),
      Int(50) / Int(1000),  // the window's start-up Na+ in mol per litre
      Int(2),
      Int(3),
      Int(7),
      Int(999),
      Int(1001),
  };
  // There is no check for a failure between cases, so one wrong result does not hide the others in
  // the list.
  for (const Extended x : cases) ExpectCorrectlyRounded(x);
}

TEST(Log10, IsCorrectlyRoundedOnRandomArguments) {
  testkit::OperandGenerator gen(0x10610);
  for (long i = 0; i < testkit::kRandomCases; ++i) {
    Extended x;
    switch (gen.Bits() % 4) {
      case 0:
        x = gen.NearOne();
        break;
      case 1:
        // Log10 faults for negative arguments, so the sign is dropped before the call.
        x = gen.FullRange().Abs();
        break;
      case 2:
        x = gen.Subnormal().Abs();
        break;
      default:
        x = gen.Moderate().Abs();
    }
    ExpectCorrectlyRounded(x);
    // Without this the loop would go on after a failed helper call and could report a great many
    // more cases.
    if (::testing::Test::HasFatalFailure()) return;
  }
}

#endif

TEST(Log10, BothWorkingPrecisionsAgreeWhereTheNarrowOneDecides) {
  testkit::OperandGenerator gen(0x20620);
  long undecided = 0;
  for (long i = 0; i < testkit::kRandomCases / 10; ++i) {
    const Extended x = (i % 2 == 0 ? gen.NearOne() : gen.Moderate()).Abs();
    const std::optional<Extended> narrow = detail::Log10Decided<2>(x);
    const std::optional<Extended> wide = detail::Log10Decided<4>(x);
    // The wide form has to decide each argument, while the narrow one may give up; such arguments
    // are counted and skipped.
    ASSERT_TRUE(wide.has_value()) << testkit::Describe(x);
    if (!narrow) {
      ++undecided;
      continue;
    }
    ASSERT_TRUE(narrow->SameBits(*wide)) << testkit::Describe(x);
  }
  // Near-midpoint arguments are astronomically rare; report, do not require.
  RecordProperty("undecided_at_128_bits", static_cast<int>(undecided));
}

TEST(Log10, RoundingAWideResultTiesToEven) {
  // 1 + 2^-64 exactly (a midpoint) rounds to 1; a bit above it rounds up.
  detail::WideFloat<2> w;
  // The first word is the high one: 2^127 * 2^-127 = 1. The second adds 2^63 * 2^-127 = 2^-64,
  // half of the last place of 1.
  w.exp = 1;  // value = m * 2^(1 - 128)
  w.m = {Extended::kLeadingBit, Extended::kLeadingBit};
  EXPECT_TRUE(detail::RoundToExtended(w).SameBits(Int(1)));
  // The lowest bit adds 2^-127, just enough to leave the midpoint, so the result moves up to 1 +
  // 2^-63.
  w.m[1] |= 1;
  EXPECT_TRUE(
      detail::RoundToExtended(w).SameBits(Extended::FromBits(Extended::kExponentBias, Extended::kLeadingBit | 1)));
}

}  // namespace
}  // namespace tarsevo
