// Strands and oligos: which texts are taken, their codes and variants, the
// lengths a pair may have, and the errors for the rest.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "testkit/test_names.h"
#include "thermo/structure/strand.h"
#include "thermo/structure/variants.h"

namespace tarsevo::thermo {
namespace {

constexpr const char* kIupac = "A, C, G, T or an IUPAC code (N R Y S W K M B D H V)";

struct StrandCase {
  std::string text;
  std::string codes;  // the expected codes as letters, "" for an error
  std::string error;  // the expected message where `codes` is ""
};

class StrandParsing : public ::testing::TestWithParam<StrandCase> {};

TEST_P(StrandParsing, TakesAcgtInEitherCaseAndNamesWhatItRefuses) {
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
    ::testing::Values(StrandCase{"ACGT", "ACGT", ""}, StrandCase{"acgt", "ACGT", ""}, StrandCase{"A", "A", ""},
                      StrandCase{std::string(60, 'G'), std::string(60, 'G'), ""}, StrandCase{"", "", "empty sequence"},
                      StrandCase{std::string(61, 'G'), "", "sequence of 61 nt is longer than the 60 nt supported"},
                      StrandCase{"ACXT", "", "'X' at position 3 is not A, C, G or T"},
                      StrandCase{"acgtn", "", "'n' at position 5 is not A, C, G or T"},
                      StrandCase{"ACGU", "", "'U' at position 4 is not A, C, G or T"},
                      StrandCase{"AC T", "", "' ' at position 3 is not A, C, G or T"},
                      StrandCase{"ACGT\n", "", "'\\x0A' at position 5 is not A, C, G or T"},
                      StrandCase{"\xC3\x81", "", "'\\xC3' at position 1 is not A, C, G or T"}),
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

TEST(StrandParsing, ATargetMayBeUpTo10000Nucleotides) {
  const auto target = ParseStrand(std::string(10000, 'C'), kMaxTargetLength);
  ASSERT_TRUE(target.ok());
  EXPECT_EQ(target.value().size(), 10000u);
  EXPECT_EQ(StrandText(target.value()), std::string(10000, 'C'));
  const auto tooLong = ParseStrand(std::string(10001, 'C'), kMaxTargetLength);
  ASSERT_FALSE(tooLong.ok());
  EXPECT_EQ(tooLong.error().message, "sequence of 10001 nt is longer than the 10000 nt supported");
}

TEST(StrandParsing, OneStrandOfAPairMayBeLongWhenTheOtherIsAnOligo) {
  auto strand = [](std::size_t length) { return ParseStrand(std::string(length, 'A'), kMaxTargetLength).value(); };
  EXPECT_FALSE(DimerLengthError(strand(20), strand(10000)));
  EXPECT_FALSE(DimerLengthError(strand(10000), strand(60)));
  EXPECT_FALSE(DimerLengthError(strand(60), strand(60)));
  const auto both = DimerLengthError(strand(61), strand(70));
  ASSERT_TRUE(both);
  EXPECT_EQ(both->fault, SequenceFault::kBothLong);
  EXPECT_EQ(both->message,
            "both sequences are longer than 60 nt (61 and 70 nt): one strand of a pair may be up to 10000 nt when the "
            "other has at most 60");
}

// Oligos as users write them: each case's text, its variants in
// enumeration order, or its error.
struct VariantCase {
  std::string text;
  std::vector<std::string> variants;  // empty for an error
  std::string error;
};

class VariantParsing : public ::testing::TestWithParam<VariantCase> {};

TEST_P(VariantParsing, ReadsIupacCodesAsTheirVariants) {
  const VariantCase& c = GetParam();
  const auto oligo = ParseVariants(c.text);
  if (c.variants.empty()) {
    ASSERT_FALSE(oligo.ok()) << "accepted";
    EXPECT_EQ(oligo.error().message, c.error);
    return;
  }
  ASSERT_TRUE(oligo.ok()) << oligo.error().message;
  EXPECT_EQ(oligo.value().count(), c.variants.size());
  EXPECT_EQ(oligo.value().plain(), c.variants.size() == 1);
  for (std::size_t v = 0; v < c.variants.size(); ++v) EXPECT_EQ(VariantText(oligo.value(), v), c.variants[v]) << v;
  EXPECT_EQ(StrandText(oligo.value().first()), c.variants.front());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, VariantParsing,
    ::testing::Values(VariantCase{"ACGT", {"ACGT"}, ""}, VariantCase{"acgt", {"ACGT"}, ""},
                      VariantCase{"ACGN", {"ACGA", "ACGC", "ACGG", "ACGT"}, ""},
                      VariantCase{"acgn", {"ACGA", "ACGC", "ACGG", "ACGT"}, ""},
                      VariantCase{"RY", {"AC", "AT", "GC", "GT"}, ""},
                      VariantCase{"SWKM",
                                  {"CAGA", "CAGC", "CATA", "CATC", "CTGA", "CTGC", "CTTA", "CTTC", "GAGA", "GAGC",
                                   "GATA", "GATC", "GTGA", "GTGC", "GTTA", "GTTC"},
                                  ""},
                      VariantCase{"B", {"C", "G", "T"}, ""}, VariantCase{"D", {"A", "G", "T"}, ""},
                      VariantCase{"H", {"A", "C", "T"}, ""}, VariantCase{"V", {"A", "C", "G"}, ""},
                      VariantCase{"", {}, "empty sequence"},
                      VariantCase{std::string(61, 'N'), {}, "sequence of 61 nt is longer than the 60 nt supported"},
                      VariantCase{"ACGU", {}, std::string("'U' at position 4 is not ") + kIupac},
                      VariantCase{"AC-T", {}, std::string("'-' at position 3 is not ") + kIupac},
                      VariantCase{"AC\xE9", {}, std::string("'\\xE9' at position 3 is not ") + kIupac}),
    testkit::ByText());

TEST(VariantParsing, CountsVariantsBeyondAnyCapAndSaysSetsByPosition) {
  const auto many = ParseVariants(std::string(20, 'N'));
  ASSERT_TRUE(many.ok());
  EXPECT_EQ(many.value().count(), std::uint64_t{1} << 40);
  const auto beyond = ParseVariants(std::string(40, 'N'));
  ASSERT_TRUE(beyond.ok());
  EXPECT_EQ(beyond.value().count(), UINT64_MAX);
  const auto mixed = ParseVariants("ANRT");
  ASSERT_TRUE(mixed.ok());
  EXPECT_EQ(mixed.value().Set(0), BaseSet{1});
  EXPECT_EQ(mixed.value().Set(1), BaseSet{15});
  EXPECT_EQ(mixed.value().Set(2), BaseSet{5});
  EXPECT_EQ(mixed.value().Set(3), BaseSet{8});
  const auto target = ParseVariants(std::string(5000, 'A') + "N" + std::string(4999, 'C'), kMaxTargetLength);
  ASSERT_TRUE(target.ok());
  EXPECT_EQ(target.value().count(), 4u);
  EXPECT_EQ(VariantText(target.value(), 3), std::string(5000, 'A') + "T" + std::string(4999, 'C'));
}

}  // namespace
}  // namespace tarsevo::thermo
