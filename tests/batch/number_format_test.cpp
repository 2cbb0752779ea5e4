// Fixed-decimal and shortest texts of doubles: the documented cases, and the
// fixed texts against printf's "%.*f" (the C library's exact decimal
// conversion) over random values of every magnitude, ties included.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "batch/number_format.h"
#include "testkit/json_reader.h"
#include "testkit/printf_fixed.h"
#include "testkit/test_names.h"

namespace tarsevo::batch {
namespace {

std::string Fixed(double value, int decimals) {
  std::string out;
  AppendFixed(out, value, decimals);
  return out;
}

std::string Shortest(double value) {
  std::string out;
  AppendShortest(out, value);
  return out;
}

using testkit::PrintfFixed;

struct FixedCase {
  const char* name;
  double value;
  int decimals;
  const char* text;
};
void PrintTo(const FixedCase& c, std::ostream* os) { *os << c.name; }

class FixedText : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedText, IsTheDocumentedText) { EXPECT_EQ(Fixed(GetParam().value, GetParam().decimals), GetParam().text); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedText,
    ::testing::Values(
        FixedCase{"RoundsUp", 53.98765, 2, "53.99"},
        FixedCase{"ExactTieToEven", 0.125, 2, "0.12"},
        FixedCase{"ExactTieToEvenUp", 0.375, 2, "0.38"},
        FixedCase{"BinaryBelowTheDecimalTie", 2.675, 2, "2.67"},  // 2.67499999999999982236431605997495353221893310546875
        FixedCase{"NegativeZeroLosesItsSign", -0.004, 2, "0.00"},
        FixedCase{"MinusZero", -0.0, 3, "0.000"},
        FixedCase{"TrailingZerosKept", -161.2, 2, "-161.20"},
        FixedCase{"NoDecimals", 198700, 0, "198700"},
        FixedCase{"NoDecimalsTieToEven", 2.5, 0, "2"},
        FixedCase{"LeadingZeros", 0.05, 3, "0.050"},
        FixedCase{"SmallNegative", -0.0049, 3, "-0.005"},
        FixedCase{"SeventeenDecimals", 0.1, 17, "0.10000000000000001"},
        FixedCase{"BeyondExactIntegers", 1e17, 2, "100000000000000000.00"}),
    testkit::ByName());
// clang-format on

TEST(FixedText, EqualsPrintfOverRandomValues) {
  std::mt19937_64 random(29);
  for (int i = 0; i < TARSEVO_RANDOM_CASES; ++i) {
    const int decimals = static_cast<int>(random() % (kMaxDecimals + 1));
    double value = 0;
    switch (random() % 4) {
      case 0:  // any finite double
        do value = std::bit_cast<double>(random());
        while (!std::isfinite(value));
        break;
      case 1:  // the figures' magnitudes
        value = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 80) - 80);
        break;
      case 2:  // exact ties and near-ties of the chosen decimals: k/2^n
        value = std::ldexp(static_cast<double>(random() % 100000), -static_cast<int>(random() % 12)) +
                (random() % 2 ? 0.0 : std::ldexp(1.0, -52) * static_cast<double>(random() % 3));
        break;
      default:  // decimal texts, rounded to double
        value = std::strtod((std::to_string(random() % 1000000) + "." + std::to_string(random() % 100000)).c_str(),
                            nullptr);
    }
    if (random() % 2) value = -value;
    ASSERT_EQ(Fixed(value, decimals), PrintfFixed(value, decimals)) << std::hexfloat << value << " " << decimals;
  }
}

TEST(ShortestText, ReadsBackAndIsAJsonNumber) {
  EXPECT_EQ(Shortest(53.98765432), "53.98765432");
  EXPECT_EQ(Shortest(6117), "6117");
  EXPECT_EQ(Shortest(1e22), "1e+22");
  std::mt19937_64 random(31);
  for (int i = 0; i < TARSEVO_RANDOM_CASES / 10; ++i) {
    double value = 0;
    do value = std::bit_cast<double>(random());
    while (!std::isfinite(value));
    const std::string text = Shortest(value);
    ASSERT_EQ(std::bit_cast<uint64_t>(std::strtod(text.c_str(), nullptr)), std::bit_cast<uint64_t>(value)) << text;
    ASSERT_EQ(testkit::ParseJson(text).type, testkit::JsonValue::Type::Number) << text;
  }
}

}  // namespace
}  // namespace tarsevo::batch
