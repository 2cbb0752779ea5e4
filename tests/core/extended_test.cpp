// The extended arithmetic: a table of exact cases, rounding ties, the edges
// of the range and the faults, then every operation against an independent
// model (the x87 long double where this machine has one, MPFR otherwise)
// over many random operands.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/extended.h"
#include "reference/outcome.h"
#include "reference/reference_models.h"
#include "testkit/test_names.h"

namespace tarsevo {
namespace {

using testkit::Capture;
using testkit::Outcome;

// Checks conversion from integers, comparison and the four arithmetic operators. Apply turns an Op
// into the matching operator, and Capture turns its value or its raised fault into an Outcome, so
// the hand-worked table and the random runs are judged in the same way. For random operands
// Reference computes the expected Outcome, taking the x87 branch ahead of the MPFR one. The
// generators have fixed seeds, so a failing run can be repeated. Where both models exist, a
// further test multiplies with each and compares the two.
constexpr uint64_t kLead = Extended::kLeadingBit;
constexpr uint16_t kBias = Extended::kExponentBias;
constexpr uint16_t kNeg = Extended::kSignBit;

Extended Bits(uint16_t se, uint64_t sig) { return Extended::FromBits(se, sig); }
Extended Int(int64_t v) { return Extended::FromInt(v); }
// The significand is its leading bit alone, so the value is exactly 2^e. The sum kBias + e has to
// stay within 1..kMaxBiasedExponent, because the cast to 16 bits would silently wrap anything
// outside them.
Extended Pow2(int e) { return Bits(static_cast<uint16_t>(kBias + e), kLead); }

// With all 64 significand bits set the last bit is odd and is worth 2^(16383-63). Adding half of
// that is a tie that rounds up out of the range, while a quarter of it rounds back to this value.
const Extended kMax = Bits(Extended::kMaxBiasedExponent, ~uint64_t{0});
const Extended kMinNormal = Bits(1, kLead);
// Biased exponent 0 has the same scale as biased exponent 1 but no leading bit, so this is
// 2^-16445, the spacing of the subnormals.
const Extended kMinSubnormal = Bits(0, 1);
const Extended kOne = Int(1);

// The order is relied on: OpName indexes its list of names with these values, and the differential
// test adds them to its seed.
enum class Op { Add, Sub, Mul, Div };

Extended Apply(Op op, Extended a, Extended b) {
  switch (op) {
    case Op::Add:
      return a + b;
    case Op::Sub:
      return a - b;
    case Op::Mul:
      return a * b;
    case Op::Div:
      return a / b;
  }
  // Reached only for a value outside the enum; it gives every path a return.
  return a;
}

struct OpCase {
  const char* name;
  Op op;
  Extended a, b;
  Outcome expected;
};

class ExtendedOpTable : public ::testing::TestWithParam<OpCase> {};

TEST_P(ExtendedOpTable, GivesTheCorrectlyRoundedResultOrItsFault) {
  // The operator runs inside the lambda so that Capture sees a raised fault and can compare it
  // like a value.
  const OpCase& c = GetParam();
  EXPECT_EQ(Capture([&] { return Apply(c.op, c.a, c.b); }), c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtendedOpTable,
    ::testing::Values(
        OpCase{"TwoPlusThree", Op::Add, Int(2), Int(3), Outcome::Of(Int(5))},
        OpCase{"XMinusXIsPlusZero", Op::Sub, Int(7), Int(7), Outcome::Of(Extended())},
        OpCase{"MinusZeroPlusMinusZero", Op::Add, -Extended(), -Extended(), Outcome::Of(-Extended())},
        OpCase{"ZeroPlusMinusZero", Op::Add, Extended(), -Extended(), Outcome::Of(Extended())},
        // 1 + 2^-64 is halfway between 1 and 1 + 2^-63: ties to the even 1.
        OpCase{"OnePlusHalfUlpTiesDownToOne", Op::Add, kOne, Pow2(-64), Outcome::Of(kOne)},
        // (1 + 2^-63) + 2^-64 is halfway between 1 + 2^-63 and 1 + 2^-62: ties up to the even one.
        OpCase{"OddPlusHalfUlpTiesUp", Op::Add, Bits(kBias, kLead | 1), Pow2(-64), Outcome::Of(Bits(kBias, kLead | 2))},
        OpCase{"OnePlusJustOverHalfUlpRoundsUp", Op::Add, kOne, Bits(kBias - 64, kLead | 1), Outcome::Of(Bits(kBias, kLead | 1))},
        OpCase{"OneMinusQuarterUlpRoundsToOne", Op::Sub, kOne, Pow2(-66), Outcome::Of(kOne)},
        OpCase{"OneMinusHalfUlpBelowOne", Op::Sub, kOne, Pow2(-65), Outcome::Of(kOne)},  // tie: 1 is even
        OpCase{"CarryIntoNextBinade", Op::Add, Bits(kBias, ~uint64_t{0}), Pow2(-64), Outcome::Of(Int(2))},
        OpCase{"TenthTimesTen", Op::Mul, Bits(kBias - 4, 0xCCCC'CCCC'CCCC'CCCDu), Int(10), Outcome::Of(kOne)},
        OpCase{"OneThird", Op::Div, Int(1), Int(3), Outcome::Of(Bits(kBias - 2, 0xAAAA'AAAA'AAAA'AAABu))},
        OpCase{"TwoThirds", Op::Div, Int(2), Int(3), Outcome::Of(Bits(kBias - 1, 0xAAAA'AAAA'AAAA'AAABu))},
        OpCase{"MinusSixOverThree", Op::Div, Int(-6), Int(3), Outcome::Of(Int(-2))},
        OpCase{"ZeroOverFive", Op::Div, Extended(), Int(5), Outcome::Of(Extended())},
        OpCase{"ZeroOverMinusFive", Op::Div, Extended(), Int(-5), Outcome::Of(-Extended())},
        OpCase{"FiveOverZero", Op::Div, Int(5), Extended(), Outcome::Failed(Fault::kDivisionByZero)},
        OpCase{"MinusFiveOverMinusZero", Op::Div, Int(-5), -Extended(), Outcome::Failed(Fault::kDivisionByZero)},
        OpCase{"SubnormalOverZero", Op::Div, kMinSubnormal, Extended(), Outcome::Failed(Fault::kDivisionByZero)},
        OpCase{"ZeroOverZero", Op::Div, Extended(), Extended(), Outcome::Failed(Fault::kInvalidOperation)},
        OpCase{"MaxPlusMax", Op::Add, kMax, kMax, Outcome::Failed(Fault::kOverflow)},
        OpCase{"MaxTimesTwo", Op::Mul, kMax, Int(2), Outcome::Failed(Fault::kOverflow)},
        OpCase{"MaxPlusHalfUlpOverflows", Op::Add, kMax, Pow2(16383 - 64), Outcome::Failed(Fault::kOverflow)},
        OpCase{"MaxPlusQuarterUlpStays", Op::Add, kMax, Pow2(16383 - 65), Outcome::Of(kMax)},
        OpCase{"MaxOverHalf", Op::Div, kMax, Bits(kBias - 1, kLead), Outcome::Failed(Fault::kOverflow)},
        OpCase{"MinNormalHalved", Op::Div, kMinNormal, Int(2), Outcome::Of(Bits(0, kLead >> 1))},
        OpCase{"MinNormalMinusMinSubnormal", Op::Sub, kMinNormal, kMinSubnormal, Outcome::Of(Bits(0, kLead - 1))},
        OpCase{"SubnormalsAddExactly", Op::Add, Bits(0, 3), Bits(0, 5), Outcome::Of(Bits(0, 8))},
        OpCase{"SubnormalSumBecomesNormal", Op::Add, Bits(0, kLead - 1), kMinSubnormal, Outcome::Of(kMinNormal)},
        // Half the smallest subnormal ties to the even 0; a bit more rounds up to it.
        OpCase{"HalfMinSubnormalTiesToZero", Op::Div, kMinSubnormal, Int(2), Outcome::Of(Extended())},
        OpCase{"ThreeHalvesMinSubnormalTiesUp", Op::Mul, Bits(0, 3), Bits(kBias - 1, kLead), Outcome::Of(Bits(0, 2))},
        OpCase{"UnderflowToMinusZero", Op::Mul, Pow2(-16000), -Pow2(-16000), Outcome::Of(-Extended())},
        OpCase{"SubnormalTimesBigIsNormal", Op::Mul, kMinSubnormal, Pow2(16000), Outcome::Of(Pow2(16000 - 16445))},
        OpCase{"MinNormalTimesMaxIsNearFour", Op::Mul, kMinNormal, kMax, Outcome::Of(Bits(kBias + 1, ~uint64_t{0}))}),
    testkit::ByName());
// clang-format on

TEST(ExtendedFromInt, IsExactOverTheWholeRange) {
  // SameBits is stricter than ==, which also holds between plus and minus zero, so this pins the
  // sign of the zero as well.
  EXPECT_TRUE(Int(0).SameBits(Extended()));
  EXPECT_TRUE(Int(1).SameBits(Bits(kBias, kLead)));
  EXPECT_TRUE(Int(-1).SameBits(Bits(kBias | kNeg, kLead)));
  // The magnitude 2^63 has no positive int64_t counterpart, so a conversion that simply negated
  // its argument would overflow here.
  EXPECT_TRUE(Int(INT64_MIN).SameBits(Bits(kNeg | (kBias + 63), kLead)));
  // 2^63 - 1 is 63 one bits. Normalising shifts them up by one place, which leaves the lowest
  // significand bit clear and gives exponent 62.
  EXPECT_TRUE(Int(INT64_MAX).SameBits(Bits(kBias + 62, ~uint64_t{0} << 1)));
  // 41 is 101001 in binary, six bits, so its exponent is 5. Shifted until its top bit leads the
  // byte it becomes 41 * 4 = 0xA4.
  EXPECT_TRUE(Int(41).SameBits(Bits(kBias + 5, 0xA4ull << 56)));
}

TEST(ExtendedCompare, OrdersNumericallyWithSignedZerosEqual) {
  // Strictly ascending, since the loops derive the expected answers from the indices. A new value
  // must go in at its numeric place, and minus zero cannot be added because it equals the plus
  // zero already here.
  const Extended ordered[] = {-kMax,         Int(-2),    -kOne, -kMinSubnormal,         Extended(),
                              kMinSubnormal, kMinNormal, kOne,  Bits(kBias, kLead | 1), Int(2),
                              kMax};
  for (size_t i = 0; i < std::size(ordered); ++i) {
    for (size_t j = 0; j < std::size(ordered); ++j) {
      // Both orders of each pair are visited, as is each value with itself, so a comparison that
      // wrongly holds in both directions fails too.
      EXPECT_EQ(ordered[i] < ordered[j], i < j) << i << " " << j;
      EXPECT_EQ(ordered[i] == ordered[j], i == j) << i << " " << j;
    }
  }
  EXPECT_TRUE(Extended() == -Extended());
  EXPECT_FALSE(Extended() < -Extended());
}

// --- Differential test -----------------------------------------------------

Outcome Reference(Op op, Extended a, Extended b) {
  // This is not a template, so both branches must compile on every machine. When the constant is
  // true the function returns from inside this block and does not reach the code below.
  if constexpr (testkit::kLongDoubleIsX87) {
    const long double x = testkit::ToLongDouble(a), y = testkit::ToLongDouble(b);
    // The volatile forces the result out to a long double and back, so v is what that format
    // holds.
    volatile long double r = 0;
    switch (op) {
      case Op::Add:
        r = x + y;
        break;
      case Op::Sub:
        r = x - y;
        break;
      case Op::Mul:
        r = x * y;
        break;
      case Op::Div:
        r = x / y;
        break;
    }
    const long double v = r;
    // With finite operands a NaN can come only from 0 / 0, so this has to be tested apart from the
    // infinities that follow.
    if (std::isnan(v)) return Outcome::Failed(Fault::kInvalidOperation);
    // An infinity means either a zero divisor or a result out of range, and only the operands can
    // tell them apart. For instance 5 / 0 is a division by zero, while kMax / 0.5 is an overflow.
    if (std::isinf(v)) return Outcome::Failed(op == Op::Div && b.IsZero() ? Fault::kDivisionByZero : Fault::kOverflow);
    return Outcome::Of(testkit::FromLongDouble(v));
  }
#if defined(TARSEVO_HAVE_MPFR)
  testkit::MpfrResult m;
  switch (op) {
    case Op::Add:
      m = testkit::MpfrAdd(a, b);
      break;
    case Op::Sub:
      m = testkit::MpfrSub(a, b);
      break;
    case Op::Mul:
      m = testkit::MpfrMul(a, b);
      break;
    case Op::Div:
      m = testkit::MpfrDiv(a, b);
      break;
  }
  // The flags are read before the value, since m.value is an optional and is dereferenced only
  // once no fault is reported.
  if (m.invalid) return Outcome::Failed(Fault::kInvalidOperation);
  if (m.divisionByZero) return Outcome::Failed(Fault::kDivisionByZero);
  if (m.overflow) return Outcome::Failed(Fault::kOverflow);
  return Outcome::Of(*m.value);
#else
  return Outcome::Failed(Fault::kInvalidNumber);  // no model: the caller skips
#endif
}

// The preprocessor adds the second operand only in builds with MPFR, so the constant is true when
// at least one model can answer. Reference's placeholder fault is then never compared.
constexpr bool kHaveModel = testkit::kLongDoubleIsX87
#if defined(TARSEVO_HAVE_MPFR)
                            || true
#endif
    ;

class ExtendedDifferential : public ::testing::TestWithParam<Op> {};

TEST_P(ExtendedDifferential, MatchesTheReferenceOnRandomOperands) {
  if (!kHaveModel) GTEST_SKIP() << "neither an x87 long double nor MPFR on this machine";
  const Op op = GetParam();
  // Each operation gets its own repeatable stream of operands, independent of which other tests
  // run.
  testkit::OperandGenerator gen(0x7A25E70 + static_cast<uint64_t>(op));
  for (long i = 0; i < testkit::kRandomCases; ++i) {
    const Extended a = gen.Any();
    Extended b;
    // Three of the eight outcomes force a special relation between the operands; the other five
    // draw b on its own.
    switch (gen.Bits() % 8) {
      case 0:
        b = gen.Near(a);  // cancellation and exact ties
        break;
      case 1:
        // The negated neighbour makes an addition cancel, as the plain neighbour does for a
        // subtraction.
        b = -gen.Near(a);
        break;
      case 2:
        // A zero divisor exercises both division faults, depending on whether a is zero too.
        b = Extended();
        break;
      default:
        b = gen.Any();
    }
    const Outcome expected = Reference(op, a, b);
    const Outcome actual = Capture([&] { return Apply(op, a, b); });
    // The assertion ends the test at the first mismatch. The message leaves the operator out
    // because the test's own name carries it.
    ASSERT_EQ(actual, expected) << testkit::Describe(a) << " op " << testkit::Describe(b);
  }
}

TEST(ExtendedDifferentialModel, X87AndMpfrAgreeWhereBothExist) {
#if defined(TARSEVO_HAVE_MPFR)
  if (!testkit::kLongDoubleIsX87) GTEST_SKIP() << "no x87 long double";
  // The two models must agree with each other too, or one of them is misused.
  testkit::OperandGenerator gen(99);
  for (long i = 0; i < testkit::kRandomCases / 20; ++i) {
    const Extended a = gen.Any(), b = gen.Any();
    // Multiplying finite operands can neither divide by zero nor be invalid, so overflow is the
    // one fault flag to look at.
    const testkit::MpfrResult m = testkit::MpfrMul(a, b);
    const long double p = testkit::ToLongDouble(a) * testkit::ToLongDouble(b);
    if (m.overflow) {
      ASSERT_TRUE(std::isinf(p));
    } else {
      // The value may be dereferenced here because the overflow branch was not taken. Comparing
      // bits also checks the sign of a product that underflows to zero.
      ASSERT_TRUE(m.value->SameBits(testkit::FromLongDouble(p)))
          << testkit::Describe(a) << " * " << testkit::Describe(b);
    }
  }
#else
  GTEST_SKIP() << "MPFR not available";
#endif
}

// Googletest needs a unique name for each parameter, so a new Op needs an entry here at the same
// position as in the enum.
std::string OpName(const ::testing::TestParamInfo<Op>& row) {
  static const char* const kNames[] = {"Add", "Sub", "Mul", "Div"};
  return kNames[static_cast<int>(row.param)];
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Ops, ExtendedDifferential, ::testing::Values(Op::Add, Op::Sub, Op::Mul, Op::Div), OpName);
// clang-format on

}  // namespace
}  // namespace tarsevo
