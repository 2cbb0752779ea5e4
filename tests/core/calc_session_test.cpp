// The calculation session: what each of the window's operations stores and
// shows, in which order, and where a failing step leaves it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/calc_error.h"
#include "core/calc_session.h"
#include "testkit/test_names.h"

namespace tarsevo {
namespace {

using Shown = std::vector<std::pair<ShownField, std::string>>;
using F = ShownField;

// The stored reals an operation may change.
enum Stored { kNaConc, kBasicTm, kSaltTm, kOD, kExt, kConc1, kConc2, kConc3, kStoredCount };
// Pointers to members let one loop compare every stored real before and after an operation. The
// order must follow the Stored enumerators, and so must the names below, or a failure would be
// reported against the wrong field.
constexpr TStoredReal CalcState::*kStored[kStoredCount] = {
    &CalcState::NaConc,         &CalcState::BasicTm, &CalcState::SaltAdjustedTm, &CalcState::OD,
    &CalcState::ExtinctionCoef, &CalcState::Conc1,   &CalcState::Conc2,          &CalcState::Conc3};
const char* const kStoredNames[kStoredCount] = {"NaConc",         "BasicTm", "SaltAdjustedTm", "OD",
                                                "ExtinctionCoef", "Conc1",   "Conc2",          "Conc3"};

enum class Operation { Calculate, CalculateTm, FromPmolPerUl, FromUgPerMl };

struct SessionCase {
  const char* name;
  const char* before;  // the sequence of a full calculation first (Na+ 50, OD 1); nullptr for none
  Operation op;
  const char* text1;  // the sequence, the Na+ text or the concentration text
  const char* text2;  // Na+ and OD texts of a full calculation
  const char* text3;
  const char* message;  // the failure, "" for none
  // What was shown before the operation ended, in order. A failing Calculate shows nothing, even
  // when it has already stored new melting temperatures, because its results are shown only after
  // all steps succeed.
  Shown shown;
  // Lists fields whose value differs afterwards, not every field written. A first Calculate with
  // Na+ 50 and OD 1 therefore leaves out kNaConc and kOD, which already hold those values at
  // start-up.
  std::vector<Stored> changed;
};

class SessionOperations : public ::testing::TestWithParam<SessionCase> {};

TEST_P(SessionOperations, StoreAndShowInTheWindowsOrderUpToTheFailingStep) {
  const SessionCase& c = GetParam();
  CalcSession session('.');
  // The empty callback keeps this preparatory calculation out of the recorded output.
  if (c.before != nullptr) session.Calculate(c.before, "50", "1", {});
  // A copy, taken before the operation runs, so that later changes in the session cannot alter the
  // values compared against.
  const CalcState before = session.State();

  Shown shown;
  const ShowText record = [&shown](ShownField f, const std::string& text) { shown.emplace_back(f, text); };
  std::string message;
  // The calls record into a vector outside the try block, so whatever was shown before a throw is
  // still there to be checked.
  try {
    switch (c.op) {
      case Operation::Calculate:
        // The rows pin the order of the steps. A bad Na+ text changes none of the listed reals; a
        // bad OD text comes after Na+ and both temperatures are stored, but before the extinction.
        // "NN" gets as far as an extinction of zero and then fails on the division for the
        // concentrations.
        session.Calculate(c.text1, c.text2, c.text3, record);
        break;
      case Operation::CalculateTm:
        // Works on the sequence already analysed and leaves BasicTm alone: for ACGT, going from
        // Na+ 50 to 1000 moves the salt-adjusted value from -45 to -23. The Na+ value is stored
        // before the formula runs, so it remains even when the formula fails.
        session.CalculateTm(c.text1, record);
        break;
      case Operation::FromPmolPerUl:
        // Stores Conc2 first, then derives OD and Conc3 from it. With ACGT and 5, OD is 5 * 43.2 *
        // 0.001 = 0.216 and Conc3 is 5 * 1235.8 / 1000 = 6.179.
        session.ConvertFromPmolPerUl(c.text1, record);
        break;
      case Operation::FromUgPerMl:
        // Stores Conc3 first, then OD, then Conc2, showing OD before Conc2 is worked out. With
        // ACGT and 5, OD is 5 * 43.2 / 1235.8 = 0.17479 and Conc2 is 5 * 1000 / 1235.8 = 4.046.
        // Before any analysis the weight is zero and the division fails with Conc3 already stored.
        session.ConvertFromUgPerMl(c.text1, record);
        break;
    }
  } catch (const CalcError& e) {
    message = e.what();
  }
  EXPECT_EQ(message, c.message);
  EXPECT_EQ(shown, c.shown);
  for (int f = 0; f < kStoredCount; ++f) {
    const bool expectChanged = std::find(c.changed.begin(), c.changed.end(), static_cast<Stored>(f)) != c.changed.end();
    // Checks both directions: a listed field must differ and an unlisted one must be equal, so an
    // unexpected write that alters a value fails too.
    EXPECT_EQ(!(session.State().*kStored[f] == before.*kStored[f]), expectChanged) << kStoredNames[f];
  }
}

// The bare exception messages, without the full stop that ErrorBoxText would add.
const char* const kDivZero = "Floating point division by zero";
const char* const kInvalidOp = "Invalid floating point operation";
const char* const kOverflow = "Floating point overflow";

// ACGT with the 3' end phosphorylated: weight 1235.8, extinction 43.2.
const Shown kAcgtResults = {{F::kComplement3to5, "TGCA"},
                            {F::kComplement5to3, "ACGT"},
                            {F::kLength, "4"},
                            {F::kCountA, "1"},
                            {F::kCountC, "1"},
                            {F::kCountG, "1"},
                            {F::kCountT, "1"},
                            {F::kGcContent, "50"},
                            {F::kMolWeight, "1235.8"},
                            {F::kBasicTm, "12"},
                            {F::kSaltAdjustedTm, "-45"},
                            {F::kConc2, "23.148"},
                            {F::kConc3, "28.606"}};

// The overflow case needs an extinction above 1000, so that multiplying by 0.001 still enlarges
// the input. With 1078, an entry of 1.7e38, which itself stores, becomes about 1.83e38, which does
// not; ACGT with 43.2 would only shrink it.
const char* const kSeventyA = "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, SessionOperations,
    ::testing::Values(
        SessionCase{"CalculateAcgt", nullptr, Operation::Calculate, "ACGT", "50", "1", "", kAcgtResults,
                    {kBasicTm, kSaltTm, kExt, kConc1, kConc2, kConc3}},
        SessionCase{"CalculateEmptySequence", "ACGT", Operation::Calculate, "", "50", "1", kInvalidOp, {},
                    {kBasicTm}},
        SessionCase{"CalculateNaNotANumber", "ACGT", Operation::Calculate, "ACGTT", "5O", "1",
                    "'5O' is not a valid floating point value", {}, {}},
        SessionCase{"CalculateNaZero", "ACGT", Operation::Calculate, "ACGT", "0", "1", kDivZero, {}, {kNaConc}},
        SessionCase{"CalculateOdNotANumber", "ACGT", Operation::Calculate, "ACGTT", "60", "one",
                    "'one' is not a valid floating point value", {}, {kNaConc, kBasicTm, kSaltTm}},
        SessionCase{"CalculateNoBases", "ACGT", Operation::Calculate, "NN", "50", "1", kDivZero, {},
                    {kBasicTm, kSaltTm, kExt}},
        SessionCase{"CalculateTmAt1000", "ACGT", Operation::CalculateTm, "1000", "", "", "",
                    {{F::kSaltAdjustedTm, "-23"}}, {kNaConc, kSaltTm}},
        SessionCase{"CalculateTmNaZero", "ACGT", Operation::CalculateTm, "0", "", "", kDivZero, {}, {kNaConc}},
        SessionCase{"CalculateTmBeforeAnyAnalysis", nullptr, Operation::CalculateTm, "60", "", "", kInvalidOp, {},
                    {kNaConc}},
        SessionCase{"FromPmolPerUl5", "ACGT", Operation::FromPmolPerUl, "5", "", "", "",
                    {{F::kOd, "0.216"}, {F::kConc3, "6.179"}}, {kOD, kConc2, kConc3}},
        SessionCase{"FromPmolPerUlNotANumber", "ACGT", Operation::FromPmolPerUl, "1..", "", "",
                    "'1..' is not a valid floating point value", {}, {}},
        // 70 A absorb 1078 per mM: OD = 1.7e38 * 1078 * 0.001 does not store.
        SessionCase{"FromPmolPerUlOdTooLarge", kSeventyA, Operation::FromPmolPerUl, "1.7e38", "", "", kOverflow, {},
                    {kConc2}},
        SessionCase{"FromUgPerMl5", "ACGT", Operation::FromUgPerMl, "5", "", "", "",
                    {{F::kOd, "0.17479"}, {F::kConc2, "4.046"}}, {kOD, kConc2, kConc3}},
        // OD = 1.5e38 * 22.7 / 602.39 stores and shows; Conc2 = 1.5e38 * 1000 / 602.39 does not.
        SessionCase{"FromUgPerMlConc2TooLarge", "AC", Operation::FromUgPerMl, "1.5e38", "", "", kOverflow,
                    {{F::kOd, "5.6525E36"}}, {kOD, kConc3}},
        SessionCase{"FromUgPerMlBeforeAnyAnalysis", nullptr, Operation::FromUgPerMl, "5", "", "", kInvalidOp, {},
                    {kConc3}}),
    testkit::ByName());
// clang-format on

TEST(CalcSession, StartsWithTheWindowsStartUpValuesAndShowsThem) {
  CalcSession session(',');
  Shown shown;
  session.ShowStartValues([&shown](ShownField f, const std::string& text) { shown.emplace_back(f, text); });
  // The extra parentheses keep the preprocessor from splitting the braced list at its commas into
  // several macro arguments.
  EXPECT_EQ(shown, (Shown{{F::kNaConc, "50"}, {F::kOd, "1"}}));
  EXPECT_FALSE(session.State().Phosph5);
  // With only the 3' phosphate set, the two adjustments cancel out, which is why ACGT weighs
  // exactly its base sum in the rows above.
  EXPECT_TRUE(session.State().Phosph3);
  EXPECT_EQ(session.State().SeqLength, 0);
}

TEST(CalcSession, RestartForgetsEverythingButTheSeparator) {
  CalcSession session(',');
  session.SetPhosph5(true);
  // Moves the flag, the sequence and the inputs away from their start-up values, so that a field
  // Restart failed to reset would show up against the fresh session.
  session.Calculate("ACGTACGTACGTACGTACGT", "100", "2", {});
  session.Restart();
  const CalcSession fresh(',');
  EXPECT_EQ(session.State().Sequence, "");
  EXPECT_EQ(session.State().Phosph5, fresh.State().Phosph5);
  for (int f = 0; f < kStoredCount; ++f) {
    EXPECT_TRUE(session.State().*kStored[f] == fresh.State().*kStored[f]) << kStoredNames[f];
  }
  Shown shown;
  session.Calculate("ACGTACGTACGTACGTACGT", "50", "1",
                    [&shown](ShownField f, const std::string& text) { shown.emplace_back(f, text); });
  // Index 11 is Conc2, the twelfth field shown by a full calculation. Five times ACGT has an
  // extinction of 5 * 43.2 = 216, and 1000 / 216 gives 4.6296; the comma in the text proves that
  // the separator survived the restart.
  EXPECT_EQ(shown.at(11), (std::pair<ShownField, std::string>{F::kConc2, "4,6296"}));
}

}  // namespace
}  // namespace tarsevo
