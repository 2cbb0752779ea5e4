// Strands: which texts are taken, their codes, and the errors for the rest.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "testkit/test_names.h"
#include "thermo/structure/strand.h"

namespace tarsevo::thermo {
namespace {

struct StrandCase {
  std::string text;
  std::string codes;  // the expected codes as letters, "" for an error
  std::string error;  // the expected message where `codes` is ""
};

class StrandParsing : public ::testing::TestWithParam<StrandCase> {};

TEST_P(StrandParsing, TakesAcgtnInEitherCaseAndNamesWhatItRefuses) {
  const StrandCase& c = GetParam();
  const auto strand = ParseStrand(c.text);
  if (c.codes.empty()) {
    ASSERT_FALSE(strand.ok()) << "accepted";
    EXPECT_EQ(strand.error().message, c.error);
  } else {
    ASSERT_TRUE(strand.ok()) << strand.error().message;
    EXPECT_EQ(StrandText(strand.value()), c.codes);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StrandParsing,
    ::testing::Values(StrandCase{"ACGT", "ACGT", ""}, StrandCase{"acgtn", "ACGTN", ""}, StrandCase{"NNNN", "NNNN", ""},
                      StrandCase{"A", "A", ""}, StrandCase{std::string(60, 'G'), std::string(60, 'G'), ""},
                      StrandCase{"", "", "empty sequence"},
                      StrandCase{std::string(61, 'G'), "", "sequence of 61 nt is longer than the 60 nt supported"},
                      StrandCase{"ACXT", "", "'X' at position 3 is not A, C, G, T or N"},
                      StrandCase{"ACGU", "", "'U' at position 4 is not A, C, G, T or N"},
                      StrandCase{"AC T", "", "' ' at position 3 is not A, C, G, T or N"},
                      StrandCase{"ACGT\n", "", "'\\x0A' at position 5 is not A, C, G, T or N"},
                      StrandCase{"\xC3\x81", "", "'\\xC3' at position 1 is not A, C, G, T or N"}),
    testkit::ByText());

TEST(StrandParsing, ErrorsCarryTheirFault) {
  auto faultOf = [](const std::string& text) {
    const auto strand = ParseStrand(text);
    EXPECT_FALSE(strand.ok()) << text;
    return strand.ok() ? std::nullopt : std::optional<SequenceFault>(strand.error().fault);
  };
  EXPECT_EQ(faultOf(""), SequenceFault::kEmpty);
  EXPECT_EQ(faultOf(std::string(61, 'A')), SequenceFault::kTooLong);
  EXPECT_EQ(faultOf("AXA"), SequenceFault::kNotABase);
}

}  // namespace
}  // namespace tarsevo::thermo
