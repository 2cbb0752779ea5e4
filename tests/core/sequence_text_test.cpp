/*
 * Compares sequence clean-up with a table of texts, and byte upper-casing with a rule worked out
 * separately for all 256 byte values.
 */
#include <gtest/gtest.h>

#include "core/sequence_text.h"
#include "testkit/test_names.h"

namespace tarsevo {
namespace {

struct FieldCase {
  std::string text;
  std::string held;
};

class SequenceField : public ::testing::TestWithParam<FieldCase> {};

// Only the tail is cut: ACGXY loses its last two letters, while ACXGT keeps its X because bases
// follow it.
TEST_P(SequenceField, UpperCasesThenStripsTrailingNonBases) {
  EXPECT_EQ(SequenceFieldText(GetParam().text), GetParam().held);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Texts, SequenceField,
    ::testing::Values(FieldCase{"ACGT", "ACGT"}, FieldCase{"acgt", "ACGT"}, FieldCase{"ACGX", "ACG"},
                      FieldCase{"ACGXY", "ACG"}, FieldCase{"ACXGT", "ACXGT"}, FieldCase{"acxgt", "ACXGT"},
                      FieldCase{"ACGT   ", "ACGT"}, FieldCase{"ACGT\r\n", "ACGT"}, FieldCase{"XY", ""},
                      FieldCase{"", ""}, FieldCase{"  acgt", "  ACGT"}, FieldCase{"ACGTn", "ACGT"},
                      FieldCase{"ACGT" + std::string(100000, 'x'), "ACGT"},
                      FieldCase{"a\xE9t\xFF", "A\xC9T"},   // Latin-1 letters upper-case too; trailing y-diaeresis goes
                      FieldCase{"\xDF" "a", "\xDF" "A"},   // sharp s has no 8-bit capital and stays
                      FieldCase{"t\xF7", "T"},             // the division sign is no letter
                      FieldCase{std::string("A\0C", 3), std::string("A\0C", 3)}),
    testkit::ByIndex());
// clang-format on

TEST(UpperCaseLatin1, MapsEveryByte) {
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
  // loop.
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    // Where plain char is signed, 0xC9 would compare as -55 instead of 201 without this cast.
    const auto up = static_cast<unsigned char>(UpperCaseLatin1(ch));
    const bool lowerAscii = c >= 'a' && c <= 'z';
    // 0xFF stays out because 0xFF - 0x20 is 0xDF, a different letter.
    const bool lowerLatin1 = c >= 0xE0 && c <= 0xFE && c != 0xF7;
    EXPECT_EQ(up, lowerAscii || lowerLatin1 ? c - 0x20 : c) << c;
  }
}

}  // namespace
}  // namespace tarsevo
