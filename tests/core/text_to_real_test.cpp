// Text to real: which texts are numbers (a table of every rule), the error
// message, halfway points with both neighbours named, texts too long for any
// shortcut, and correct rounding against MPFR over many random decimals.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/number_text.h"
#include "reference/outcome.h"
#include "reference/reference_models.h"
#include "testkit/test_names.h"

namespace tarsevo {
namespace {

using testkit::Capture;
using testkit::Outcome;

// Turns a returned value or a conversion fault into one comparable Outcome, so a table row can
// expect either.
Outcome Convert(const std::string& text, char sep = '.') {
  return Capture([&] { return TextToReal(text, sep); });
}
Extended Int(int64_t v) { return Extended::FromInt(v); }
// Both integers are exact, so the quotient is rounded once. Ratio(1, 10) matches the text 0.1 only
// if division and conversion round alike.
Extended Ratio(int64_t n, int64_t d) { return Int(n) / Int(d); }

struct AcceptCase {
  const char* text;
  char sep;
  Outcome expected;  // the value, or InvalidNumber
};

// Malformed text such as 1x and a value beyond the range such as 1e4933 are expected to give this
// same fault.
const Outcome kInvalid = Outcome::Failed(Fault::kInvalidNumber);

class TextAcceptance : public ::testing::TestWithParam<AcceptCase> {};

// Blanks may surround a number but not split it, and a tab is not a blank. A digit or the
// separator must come before the exponent, so .e5 is zero and e5 is invalid, while an exponent
// without digits counts as none: 2e+ is 2. The quotes in the failure message make outer blanks
// visible.
TEST_P(TextAcceptance, AcceptsExactlyTheNumberForms) {
  EXPECT_EQ(Convert(GetParam().text, GetParam().sep), GetParam().expected) << '"' << GetParam().text << '"';
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rules, TextAcceptance,
    ::testing::Values(
        AcceptCase{"50", '.', Outcome::Of(Int(50))},
        AcceptCase{"  12.5  ", '.', Outcome::Of(Ratio(25, 2))},
        AcceptCase{"+7", '.', Outcome::Of(Int(7))},
        AcceptCase{"-.5", '.', Outcome::Of(Ratio(-1, 2))},
        AcceptCase{".5", '.', Outcome::Of(Ratio(1, 2))},
        AcceptCase{"7.", '.', Outcome::Of(Int(7))},
        AcceptCase{".", '.', Outcome::Of(Extended())},
        AcceptCase{" - . ", '.', kInvalid},
        AcceptCase{"-.", '.', Outcome::Of(-Extended())},
        AcceptCase{"0.1", '.', Outcome::Of(Ratio(1, 10))},
        AcceptCase{"000123.4500", '.', Outcome::Of(Ratio(12345, 100))},
        AcceptCase{"1e3", '.', Outcome::Of(Int(1000))},
        AcceptCase{"1E3", '.', Outcome::Of(Int(1000))},
        AcceptCase{"1e+3", '.', Outcome::Of(Int(1000))},
        AcceptCase{"25e-2", '.', Outcome::Of(Ratio(1, 4))},
        AcceptCase{".e5", '.', Outcome::Of(Extended())},
        AcceptCase{"2e", '.', Outcome::Of(Int(2))},
        AcceptCase{"2e+", '.', Outcome::Of(Int(2))},
        AcceptCase{"2e-", '.', Outcome::Of(Int(2))},
        AcceptCase{"2E ", '.', Outcome::Of(Int(2))},
        AcceptCase{"1e0000000000000000000001", '.', Outcome::Of(Int(10))},
        AcceptCase{"1,5", ',', Outcome::Of(Ratio(3, 2))},
        AcceptCase{"1,5", '.', kInvalid},
        AcceptCase{"1.5", ',', kInvalid},
        AcceptCase{"", '.', kInvalid},
        AcceptCase{"   ", '.', kInvalid},
        AcceptCase{"+", '.', kInvalid},
        AcceptCase{"-", '.', kInvalid},
        AcceptCase{"e5", '.', kInvalid},
        AcceptCase{"+e5", '.', kInvalid},
        AcceptCase{"1 5", '.', kInvalid},
        AcceptCase{"- 1", '.', kInvalid},
        AcceptCase{"\t1", '.', kInvalid},
        AcceptCase{"1\t", '.', kInvalid},
        AcceptCase{"1\n", '.', kInvalid},
        AcceptCase{"1x", '.', kInvalid},
        AcceptCase{"1..2", '.', kInvalid},
        AcceptCase{"1.2.", '.', kInvalid},
        AcceptCase{"1,000", '.', kInvalid},
        AcceptCase{"++1", '.', kInvalid},
        AcceptCase{"1e5e", '.', kInvalid},
        AcceptCase{"1e 5", '.', kInvalid},
        AcceptCase{"1e+-5", '.', kInvalid},
        AcceptCase{"0x10", '.', kInvalid},
        AcceptCase{"inf", '.', kInvalid},
        AcceptCase{"nan", '.', kInvalid},
        AcceptCase{"\xB5", '.', kInvalid},
        AcceptCase{"1\xA0", '.', kInvalid}),
    testkit::ByText());
// clang-format on

// The exponent's digits stop once its value reaches 500; a digit after that
// makes the text invalid, while the value itself must lie within the range.
class ExponentRule : public ::testing::TestWithParam<AcceptCase> {};

// In 1e4999 the digits read so far make 499, still below 500, so a fourth is taken and the form is
// valid; only the size of the value fails. The range applies to the value, not the exponent:
// 0.0001e4936 equals 1e4932 and passes. Many expected values come from TextToReal itself on a
// longer spelling, so those rows prove that two spellings agree, not that the bits are right.
TEST_P(ExponentRule, StopsAt500) {
  EXPECT_EQ(Convert(GetParam().text, GetParam().sep), GetParam().expected) << GetParam().text;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Exponents, ExponentRule,
    ::testing::Values(
        AcceptCase{"1e499", '.', Outcome::Of(TextToReal(std::string("1") + std::string(499, '0'), '.'))},
        AcceptCase{"1e500", '.', Outcome::Of(TextToReal(std::string("1") + std::string(500, '0'), '.'))},
        AcceptCase{"1e0499", '.', Outcome::Of(TextToReal("1e499", '.'))},
        AcceptCase{"1e5000", '.', kInvalid},          // 500 reached, a 0 left over
        AcceptCase{"1e-5000", '.', kInvalid},
        AcceptCase{"0e5000", '.', kInvalid},          // even for zero
        AcceptCase{"1e4999", '.', kInvalid},          // 4999 reached with no digit left: beyond the range
        AcceptCase{"0e4999", '.', Outcome::Of(Extended())},
        AcceptCase{"1e-4999", '.', Outcome::Of(Extended())},  // underflows to zero, no fault
        AcceptCase{"-1e-4999", '.', Outcome::Of(-Extended())},
        AcceptCase{"1e4932", '.', Outcome::Of(TextToReal(std::string("1") + std::string(4932, '0'), '.'))},
        AcceptCase{"1e4933", '.', kInvalid},
        AcceptCase{"0.0001e4936", '.', Outcome::Of(TextToReal("1e4932", '.'))},
        AcceptCase{"1000e4930", '.', kInvalid}),
    testkit::ByText());
// clang-format on

TEST(TextToReal, InvalidTextMessageQuotesTheWholeTextWithBlanks) {
  // Calls TextToReal directly because kInvalid holds just the kind of fault, and here the wording
  // matters.
  try {
    TextToReal("  4,5 ", '.');
    FAIL() << "no error";
  } catch (const CalcError& e) {
    EXPECT_STREQ(e.what(), "'  4,5 ' is not a valid floating point value");
  }
  // 999 already passes 500 with two digits left over, so this text fails by its form, yet the
  // message is the same as for a wrong separator.
  try {
    TextToReal("1e99999", '.');
    FAIL() << "no error";
  } catch (const CalcError& e) {
    EXPECT_STREQ(e.what(), "'1e99999' is not a valid floating point value");
  }
}

// Halfway points and their neighbours. Near 2^64 the spacing of Extended is 2,
// so odd integers there lie exactly halfway.
struct HalfwayCase {
  // Becomes the test's name, so it must be unique and hold only characters gtest accepts. The
  // texts cannot serve, as some run to 30000 characters.
  const char* name;
  // Owns its characters, because several texts are joined at run time and a pointer into such a
  // temporary would dangle.
  std::string text;
  Outcome expected;
};

const std::string k2To64 = "18446744073709551616";
// At this exponent one unit of the significand is worth 2, hence k / 2: k = 4 gives the
// significand 2^63 + 2 and the value 2^64 + 4. k must be even and not negative; 3 would silently
// give 2^64 + 2.
Extended Pow2To64Plus(int64_t k) {
  return Extended::FromBits(Extended::kExponentBias + 64, Extended::kLeadingBit | static_cast<uint64_t>(k / 2));
}

class Halfway : public ::testing::TestWithParam<HalfwayCase> {};

// A tie goes to the neighbour with the even significand. 2^64 + 1 lies between significands 2^63
// and 2^63 + 1 and goes down; 2^64 + 3 lies between 2^63 + 1 and 2^63 + 2 and goes up. Having both
// directions rules out a converter that sends every tie the same way.
TEST_P(Halfway, RoundsToNearestTiesToEven) { EXPECT_EQ(Convert(GetParam().text), GetParam().expected); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Points, Halfway,
    ::testing::Values(
        // 2^64 + 1: between 2^64 (even) and 2^64 + 2.
        HalfwayCase{"TwoTo64Plus1TiesDown", "18446744073709551617", Outcome::Of(Pow2To64Plus(0))},
        HalfwayCase{"TwoTo64Plus1JustBelow", "18446744073709551616.99999999999999999999", Outcome::Of(Pow2To64Plus(0))},
        HalfwayCase{"TwoTo64Plus1JustAbove", "18446744073709551617.00000000000000000001", Outcome::Of(Pow2To64Plus(2))},
        // 2^64 + 3: between 2^64 + 2 and 2^64 + 4 (even).
        HalfwayCase{"TwoTo64Plus3TiesUp", "18446744073709551619", Outcome::Of(Pow2To64Plus(4))},
        HalfwayCase{"TwoTo64Plus3JustBelow", "18446744073709551618.9999999999999999999999999", Outcome::Of(Pow2To64Plus(2))},
        // The deciding digit far beyond any cut-off of the digits kept.
        HalfwayCase{"StickyDigitAfter20000Zeros", std::string("18446744073709551617.") + std::string(20000, '0') + "1",
                    Outcome::Of(Pow2To64Plus(2))},
        HalfwayCase{"TwentyThousandZerosThenNothing", std::string("18446744073709551617.") + std::string(20000, '0'),
                    Outcome::Of(Pow2To64Plus(0))},
        HalfwayCase{"LeadingZerosDoNotCount", std::string(30000, '0') + "18446744073709551617", Outcome::Of(Pow2To64Plus(0))},
        // Half the smallest subnormal (2^-16446) ties to 0; anything above rounds up to 2^-16445.
        HalfwayCase{"HalfSmallestSubnormalJustBelow", "1.8225997659412373012e-4951", Outcome::Of(Extended())},
        HalfwayCase{"HalfSmallestSubnormalJustAbove", "1.8225997659412373013e-4951", Outcome::Of(Extended::FromBits(0, 1))},
        // The largest Extended and the midpoint above it.
        HalfwayCase{"LargestValue", "1.18973149535723176502e4932",
                    Outcome::Of(Extended::FromBits(Extended::kMaxBiasedExponent, ~uint64_t{0}))},
        HalfwayCase{"JustBelowOverflowMidpoint", "1.189731495357231765048e4932",
                    Outcome::Of(Extended::FromBits(Extended::kMaxBiasedExponent, ~uint64_t{0}))},
        HalfwayCase{"BeyondOverflowMidpoint", "1.189731495357231765055e4932", kInvalid}),
    testkit::ByName());
// clang-format on

#if defined(TARSEVO_HAVE_MPFR)

void ExpectMatchesMpfr(const std::string& text) {
  const testkit::MpfrResult m = testkit::MpfrFromDecimal(text);
  // The value is dereferenced only when there was no overflow, since the conditional evaluates
  // just the chosen side.
  const Outcome expected = m.overflow ? kInvalid : Outcome::Of(*m.value);
  // A failed ASSERT leaves only this helper, so callers must test HasFatalFailure to stop their
  // loops.
  ASSERT_EQ(Convert(text), expected) << text;
}

// Leading zeros, or nothing but zeros, can come out and are valid input.
std::string RandomDigits(std::mt19937_64& rng, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += static_cast<char>('0' + rng() % 10);
  return s;
}

TEST(TextToReal, IsCorrectlyRoundedOnRandomDecimals) {
  // The seed is fixed and the standard defines this engine's output, so a failing text comes up
  // again on the next run. The draws use % because the library's distributions may differ between
  // implementations.
  std::mt19937_64 rng(0x7E47);
  for (long i = 0; i < testkit::kRandomCases; ++i) {
    // Most texts have up to 22 digits, around the 20 that a 64-bit significand can fill; about one
    // in eight may have up to 60.
    const int digits = static_cast<int>(rng() % 8 == 0 ? 1 + rng() % 60 : 1 + rng() % 22);
    std::string text = RandomDigits(rng, digits);
    // The position runs from 0 to the length, so forms like .12 and 12. occur too. There is at
    // least one digit, so a lone separator cannot.
    if (rng() % 2 == 0) text.insert(rng() % (text.size() + 1), ".");
    const int shape = static_cast<int>(rng() % 100);
    long exponent = 0;
    if (shape < 90) {
      // The cast comes before the subtraction because rng() is unsigned and 0 - 40 would wrap. The
      // result is -40 to 40.
      exponent = static_cast<long>(rng() % 81) - 40;
    } else if (shape < 99) {
      exponent = static_cast<long>(rng() % 801) - 400;
    } else {
      // Gives -4990 to 4970, reaching both underflow and overflow. Staying within 4999 either way
      // matters: from 5000 on, the digit rule would reject the text whatever its value, and MPFR
      // has no such rule.
      exponent = static_cast<long>(rng() % 9961) - 4990;
    }
    text += std::string("e") + std::to_string(exponent);
    ExpectMatchesMpfr(text);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(TextToReal, MidpointsAndTheirNeighboursRoundCorrectly) {
  testkit::OperandGenerator gen(0x3D9);
  for (long i = 0; i < testkit::kRandomCases / 100; ++i) {
    const Extended x = i % 10 == 0 ? gen.Any().Abs() : gen.Moderate().Abs();
    // Abs has cleared the sign bit, so SignExp is the bare exponent here. The whole top binade is
    // skipped; the midpoint above the largest value is covered by the Halfway table.
    if (x.IsZero() || x.SignExp() == Extended::kMaxBiasedExponent) continue;
    auto [digits, exponent] = testkit::MpfrExactDecimalOfMidpointAbove(x);
    // The exact tie, which must go to the even neighbour; the two texts after it must go to
    // opposite sides.
    ExpectMatchesMpfr(testkit::DecimalText({digits, exponent}));
    // One unit more and one unit less in a digit far past the last one.
    ExpectMatchesMpfr(testkit::DecimalText({digits + "000001", exponent}));
    // Builds a value just under the midpoint: 1250 becomes 124 and then 124999999. The exponent
    // stays the same although the length changes, which relies on it being counted from the front
    // of the digits.
    std::string below = digits;
    size_t k = below.size();
    while (k > 0 && below[k - 1] == '0') --k;
    // k is 0 only if all digits are zero, and then nothing can be lowered.
    if (k > 0) {
      // The scan stopped at a nonzero digit, so this cannot fall below '0' and needs no borrow.
      below[k - 1] = static_cast<char>(below[k - 1] - 1);
      // Without dropping the old trailing zeros the nines would land too far right: 1240999999 is
      // well below 1250, not next to it.
      below.resize(k);
      ExpectMatchesMpfr(testkit::DecimalText({below + "999999", exponent}));
    }
    // Tested once per midpoint, so one x can report up to three mismatches before the loop ends.
    if (::testing::Test::HasFatalFailure()) return;
  }
}

#endif

}  // namespace
}  // namespace tarsevo
