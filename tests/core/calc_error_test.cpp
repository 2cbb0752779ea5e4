/*
 * Checks the path from a fault to the text shown for it. ThrowFault and ThrowInvalidNumber raise a
 * CalcError that carries both the kind of fault and its message, and ErrorBoxText then prepares
 * such a message for display. The messages themselves have no closing full stop; ErrorBoxText adds
 * one depending on the last character alone.
 */
#include <gtest/gtest.h>

#include "testkit/test_names.h"

#include "core/calc_error.h"

namespace tarsevo {
namespace {

struct BoxCase {
  const char* message;
  const char* shown;
};

class ErrorBoxTextTest : public ::testing::TestWithParam<BoxCase> {};

// The last character is compared by code: a blank (0x20) or ')' (0x29) lies below 0x2E and gets
// nothing, and an empty message stays empty.
TEST_P(ErrorBoxTextTest, AddsAFullStopOnlyAfterACharacterAboveIt) {
  EXPECT_EQ(ErrorBoxText(GetParam().message), GetParam().shown);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorBoxTextTest,
    ::testing::Values(BoxCase{"Invalid floating point operation", "Invalid floating point operation."},
                      BoxCase{"I/O error 5", "I/O error 5."},
                      BoxCase{"'abc' is not a valid floating point value", "'abc' is not a valid floating point value."},
                      BoxCase{"ends with a full stop.", "ends with a full stop."},
                      BoxCase{"ends with a blank ", "ends with a blank "},
                      BoxCase{"ends with a quote '", "ends with a quote '"},
                      BoxCase{"(closed)", "(closed)"},
                      BoxCase{"slash/", "slash/."},  // '/' is 0x2F, just above the full stop (0x2E)
                      BoxCase{"hyphen-", "hyphen-"},  // '-' is 0x2D, below
                      BoxCase{"latin \xE9", "latin \xE9."},  // an 8-bit character is above too
                      BoxCase{"", ""}),
    testkit::ByIndex());
// clang-format on

TEST(CalcError, MessagesOfTheFaults) {
  const auto messageOf = [](Fault f) {
    try {
      ThrowFault(f);
    } catch (const CalcError& e) {
      EXPECT_EQ(e.fault(), f);
      return std::string(e.what());
    }
    // Reached only if nothing was thrown; the empty text then fails the comparison with the
    // expected message.
    return std::string();
  };
  EXPECT_EQ(messageOf(Fault::kDivisionByZero), "Floating point division by zero");
  EXPECT_EQ(messageOf(Fault::kInvalidOperation), "Invalid floating point operation");
  EXPECT_EQ(messageOf(Fault::kOverflow), "Floating point overflow");
  try {
    ThrowInvalidNumber("  1,5 ");
  } catch (const CalcError& e) {
    EXPECT_EQ(e.fault(), Fault::kInvalidNumber);
    // The rejected text is quoted as entered, blanks included.
    EXPECT_STREQ(e.what(), "'  1,5 ' is not a valid floating point value");
  }
}

}  // namespace
}  // namespace tarsevo
