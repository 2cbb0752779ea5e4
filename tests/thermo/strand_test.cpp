// Strands: which texts are taken, their codes, and the errors for the rest.
#include <gtest/gtest.h>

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
  if (c.codes.empty()) {
    try {
      ParseStrand(c.text);
      FAIL() << "accepted";
    } catch (const StructureError& e) {
      EXPECT_EQ(e.what(), c.error);
    }
  } else {
    EXPECT_EQ(StrandText(ParseStrand(c.text)), c.codes);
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

TEST(StrandParsing, ErrorsCarryTheirKind) {
  auto kindOf = [](const std::string& text) {
    try {
      ParseStrand(text);
    } catch (const StructureError& e) {
      return e.kind();
    }
    return StructureErrorKind::kInvalidConditions;  // not thrown: fails below
  };
  EXPECT_EQ(kindOf(""), StructureErrorKind::kEmptyStrand);
  EXPECT_EQ(kindOf(std::string(61, 'A')), StructureErrorKind::kStrandTooLong);
  EXPECT_EQ(kindOf("AXA"), StructureErrorKind::kInvalidLetter);
}

}  // namespace
}  // namespace tarsevo::thermo
