// The general number format: the documented examples, both rounding stages
// (18 digits to nearest, then P digits half away from zero), the switch
// between fixed and exponent notation at both ends, and a differential test
// against a model built on MPFR's decimal digits.
#include <gtest/gtest.h>

#include <random>

#include "core/number_text.h"
#include "core/stored_real.h"
#include "reference/reference_models.h"
#include "testkit/test_names.h"

namespace tarsevo {
namespace {

Extended Int(int64_t v) { return Extended::FromInt(v); }
Extended Ratio(int64_t n, int64_t d) { return Int(n) / Int(d); }
Extended Text(const std::string& t) { return TextToReal(t, '.'); }

struct FormatCase {
  const char* name;
  Extended value;
  int precision;
  const char* shown;
};

class FormatTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTable, ShowsTheValue) {
  EXPECT_EQ(FormatGeneral(GetParam().value, GetParam().precision, '.'), GetParam().shown);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Examples, FormatTable,
    ::testing::Values(
        FormatCase{"TwoHundredThirdsP3", Ratio(200, 3), 3, "66.7"},
        FormatCase{"HundredP3", Int(100), 3, "100"},
        FormatCase{"TwelveHundredP3", Int(1200), 3, "1.2E3"},
        FormatCase{"NinetyNinePoint4P2", Text("99.4"), 2, "99"},
        FormatCase{"NinetyNinePoint5P2", Text("99.5"), 2, "1E2"},
        FormatCase{"HundredFiveP2", Int(105), 2, "1.1E2"},
        FormatCase{"TenThousandthP5", Text("0.0001"), 5, "0.0001"},
        FormatCase{"NineHundredThousandthP5", Text("0.00009"), 5, "9E-5"},
        FormatCase{"OneTwoThreeFourFiveSixP5", Int(123456), 5, "1.2346E5"},
        FormatCase{"Zero", Extended(), 5, "0"},
        FormatCase{"MinusZero", -Extended(), 5, "0"},
        FormatCase{"NegativeHalfAwayFromZero", Text("-3.25"), 2, "-3.3"},
        FormatCase{"Fifty", Int(50), 2, "50"},
        FormatCase{"One", Int(1), 5, "1"},
        FormatCase{"Fifty2", Int(52), 2, "52"},
        FormatCase{"GcOfAcg", Ratio(2, 3) * Int(100), 3, "66.7"},
        FormatCase{"GcOfAaaaaac", Ratio(1, 7) * Int(100), 3, "14.3"},
        FormatCase{"Weight6123Point4567", Text("6123.4567"), 6, "6123.46"},
        // E = P stays fixed; E = P + 1 switches to the exponent form.
        FormatCase{"ExponentEqualsPrecision", Int(999), 3, "999"},
        FormatCase{"ExponentAbovePrecision", Int(1000), 3, "1E3"},
        FormatCase{"RoundsUpIntoExponentForm", Text("999.5"), 3, "1E3"},
        // E = -3 stays fixed (0.000123); E = -4 is written with an exponent.
        FormatCase{"ExponentMinus3", Text("0.000123"), 3, "0.000123"},
        FormatCase{"ExponentMinus4", Text("0.0000123"), 3, "1.23E-5"},
        FormatCase{"RoundsUpIntoFixedForm", Text("0.000099996"), 4, "0.0001"},
        FormatCase{"LargeExponent", Text("1.5e300"), 5, "1.5E300"},
        FormatCase{"NegativeLargeExponent", Text("-2.5e-300"), 5, "-2.5E-300"},
        FormatCase{"LargestValue", Extended::FromBits(Extended::kMaxBiasedExponent, ~uint64_t{0}), 5, "1.1897E4932"},
        FormatCase{"SmallestSubnormal", Extended::FromBits(0, 1), 5, "3.6452E-4951"},
        FormatCase{"Precision18", Ratio(1, 3), 18, "0.333333333333333333"},
        // The weights of Part of the analysis: stored just below / above a decimal tie.
        FormatCase{"ThirtyFiveA", Text("10882.349999964237213134765625"), 6, "10882.3"},
        FormatCase{"SeventyFiveA", Text("23410.7500000298023223876953125"), 6, "23410.8"},
        FormatCase{"AaaaaaaccConc3", Text("22.6375000000116"), 5, "22.638"},
        // Double rounding is part of the rule: 1.2344999999999999999 has the 18
        // digits 1.23450000000000000, which then round half away to 1.235
        // (rounding the value directly to 4 digits would give 1.234).
        FormatCase{"SecondRoundingSeesTheFirst", Text("1.2344999999999999999"), 4, "1.235"},
        FormatCase{"NoFirstRoundingEffect", Text("1.23449999999999"), 4, "1.234"},
        // The 18-digit stage ties to even: 10^18 + 5 -> 100000000000000000 x 10,
        // 10^18 + 15 -> 100000000000000002 x 10.
        FormatCase{"EighteenDigitTieToEvenDown", Text("1000000000000000005"), 18, "1E18"},
        FormatCase{"EighteenDigitTieToEvenUp", Text("1000000000000000015"), 18, "1.00000000000000002E18"},
        FormatCase{"EighteenDigitJustAboveTie", Text("1000000000000000006"), 18, "1.00000000000000001E18"}),
    testkit::ByName());
// clang-format on

TEST(FormatGeneral, UsesTheGivenDecimalSeparator) {
  EXPECT_EQ(FormatGeneral(Ratio(200, 3), 3, ','), "66,7");
  EXPECT_EQ(FormatGeneral(Text("0.00012"), 5, ','), "0,00012");
  EXPECT_EQ(FormatGeneral(Int(123456), 5, ','), "1,2346E5");
  EXPECT_EQ(FormatGeneral(Int(50), 2, ','), "50");
}

TEST(IntToText, PlainDigits) {
  EXPECT_EQ(IntToText(0), "0");
  EXPECT_EQ(IntToText(20), "20");
  EXPECT_EQ(IntToText(-12), "-12");
  EXPECT_EQ(IntToText(2147483647), "2147483647");
  EXPECT_EQ(IntToText(INT64_MIN), "-9223372036854775808");
}

#if defined(TARSEVO_HAVE_MPFR)

// The format's rules applied to MPFR's 18 correctly rounded digits, with
// string arithmetic only.
std::string ModelFormat(Extended x, int precision) {
  if (x.IsZero()) return "0";
  auto [digits, e] = testkit::MpfrDecimalDigits(x, 18);
  long exponent = e;
  std::string kept = digits.substr(0, static_cast<size_t>(precision));
  if (precision < 18 && digits[static_cast<size_t>(precision)] >= '5') {
    int k = precision - 1;
    while (k >= 0 && kept[static_cast<size_t>(k)] == '9') kept[static_cast<size_t>(k--)] = '0';
    if (k < 0) {
      kept = std::string("1") + kept.substr(0, kept.size() - 1);
      ++exponent;
    } else {
      ++kept[static_cast<size_t>(k)];
    }
  }
  while (kept.size() > 1 && kept.back() == '0') kept.pop_back();
  std::string out = x.IsNegative() ? "-" : "";
  const long n = static_cast<long>(kept.size());
  if (exponent >= -3 && exponent <= precision) {
    if (exponent >= 1) {
      if (n <= exponent) {
        out += kept + std::string(static_cast<size_t>(exponent - n), '0');
      } else {
        out += kept.substr(0, static_cast<size_t>(exponent)) + std::string(".") +
               kept.substr(static_cast<size_t>(exponent));
      }
    } else {
      out += std::string("0.") + std::string(static_cast<size_t>(-exponent), '0') + kept;
    }
  } else {
    out += kept.substr(0, 1);
    if (n > 1) out += std::string(".") + kept.substr(1);
    out += std::string("E") + std::to_string(exponent - 1);
  }
  return out;
}

TEST(FormatGeneral, MatchesTheModelOnRandomValues) {
  testkit::OperandGenerator gen(0xF0F0);
  std::mt19937_64& rng = gen.Engine();
  const int precisions[] = {2, 3, 5, 6};
  for (long i = 0; i < testkit::kRandomCases / 2; ++i) {
    Extended x = gen.Any();
    if (i % 3 == 0) x = TStoredReal(gen.Moderate()).Value();  // what the window shows is stored values
    const int p = i % 2 == 0 ? precisions[rng() % 4] : static_cast<int>(1 + rng() % 18);
    ASSERT_EQ(FormatGeneral(x, p, '.'), ModelFormat(x, p)) << testkit::Describe(x) << " P=" << p;
  }
}

TEST(FormatGeneral, MatchesTheModelAtDecimalTies) {
  // Values whose decimal expansion ends exactly on a 5 at some position: the
  // stages' tie rules decide them.
  std::mt19937_64 rng(0x7135);
  for (long i = 0; i < testkit::kRandomCases / 10; ++i) {
    const int digits = static_cast<int>(2 + rng() % 19);
    std::string text;
    for (int k = 0; k < digits - 1; ++k) text += static_cast<char>('0' + rng() % 10);
    text += '5';
    text = std::string("1") + text + std::string("e-") + std::to_string(rng() % 12);
    const Extended x = TextToReal(text, '.');
    const int p = static_cast<int>(1 + rng() % 18);
    ASSERT_EQ(FormatGeneral(x, p, '.'), ModelFormat(x, p)) << text << " P=" << p;
  }
}

#endif

}  // namespace
}  // namespace tarsevo
