// The melting temperatures and concentrations: the documented values, every
// failure with what it has already changed, the OD hook of the conversions,
// and the whole calculation against an independent x87 model over random
// sequences.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "core/calc_error.h"
#include "core/calc_session.h"
#include "core/constants.h"
#include "core/number_text.h"
#include "core/properties.h"
#include "reference/outcome.h"
#include "reference/reference_models.h"
#include "testkit/test_names.h"

namespace tarsevo {
namespace {

// Runs sequences through AnalyzeSequence and then the calculation or a conversion, and checks the
// fields left in CalcState. The analysis must come first, since it supplies the weight and the
// base counts that the later steps use. Each step stores its result before the next begins, so a
// fault leaves the earlier results in place; the failure table lists those fields case by case.
// ModelCalculation repeats the same steps in long double, with StoreModel after each one, so that
// random runs can be compared exactly, error messages included.
Extended Int(int64_t v) { return Extended::FromInt(v); }
// Stored fields convert to Extended on the way in, so this serves for them as well as for plain
// values.
std::string Six(Extended v) { return FormatGeneral(v, 6, '.'); }
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A state as the window has it after start-up.
CalcState StartUp() { return CalcSession().State(); }

CalcState Calculated(const std::string& seq, bool p5, bool p3, const char* na = "50", const char* od = "1") {
  CalcState s = StartUp();
  // The flags have to be set before the analysis, because the terminal phosphates are counted in
  // the molecular weight it stores.
  s.Phosph5 = p5;
  s.Phosph3 = p3;
  AnalyzeSequence(s, seq);
  CalculateProperties(s, na, od, '.');
  return s;
}

TEST(Properties, TwentyMerOfAcgtRepeats) {
  const CalcState s = Calculated(Repeat("ACGT", 5), false, false);
  EXPECT_EQ(Six(s.MolWeight), "6099");
  // Twenty characters with ten G or C: 64.9 + 41 * (10 - 16.4) / 20 = 51.78.
  EXPECT_EQ(Six(s.BasicTm), "51.78");
  // 16.6 * log10(0.05) + 81.5 + 41 * 10 / 20 - 500 / 20 = -21.5971 + 77 = 55.4029.
  EXPECT_EQ(Six(s.SaltAdjustedTm), "55.4029");
  EXPECT_EQ(Six(s.ExtinctionCoef), "216");
  // 1 * 1000000 / 216 = 4629.63. Conc2 is a thousandth of it, and Conc3 is 6099 * 4629.63 /
  // 1000000 = 28.2361.
  EXPECT_EQ(Six(s.Conc1), "4629.63");
  EXPECT_EQ(Six(s.Conc2), "4.62963");
  EXPECT_EQ(Six(s.Conc3), "28.2361");
  EXPECT_EQ(Six(s.NaConc), "50");
  EXPECT_EQ(Six(s.OD), "1");
}

TEST(Properties, OneMolarSodiumZeroesTheLogarithmTerm) {
  const CalcState s = Calculated(Repeat("ACGT", 5), false, false, "1000");
  // 1000 times a thousandth must round to exactly 1 for the logarithm to vanish, which leaves 81.5
  // + 20.5 - 25 = 77 with no error in the last bits.
  EXPECT_TRUE(s.SaltAdjustedTm.Value().SameBits(Int(77)));
}

struct BasicTmCase {
  std::string sequence;
  const char* basicTm;  // six significant digits
};

class BasicTm : public ::testing::TestWithParam<BasicTmCase> {};

TEST_P(BasicTm, PicksTheFormulaByLength) {
  // The phosphate flag affects the weight alone, so its setting here has no influence on the
  // temperature. Below 14 characters the rule is 2 per A or T and 4 per G or C: ACGT gives 2 * 2 +
  // 4 * 2 = 12.
  EXPECT_EQ(Six(Calculated(GetParam().sequence, false, true).BasicTm), GetParam().basicTm);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Lengths, BasicTm,
    ::testing::Values(BasicTmCase{std::string(13, 'A'), "26"},       // 2 per A
                      BasicTmCase{std::string(14, 'A'), "16.8714"},  // 64.9 + 41 (0 - 16.4) / 14
                      BasicTmCase{"ACGT", "12"},
                      BasicTmCase{"GGGCCCAAAT", "32"},
                      // Unknown characters count toward the threshold, not in the divisor.
                      BasicTmCase{"ACGTNNNNNNNNNN", "-82.7"},  // 64.9 + 41 (2 - 16.4) / 4
                      BasicTmCase{"ACGTNNNNNNNNN", "12"}),
    testkit::ByIndex());
// clang-format on

TEST(Properties, StoringEachResultDecidesADecimalTie) {
  const CalcState s = Calculated("AAAAAAACC", false, true);
  EXPECT_EQ(Six(s.MolWeight), "2770.83");
  EXPECT_EQ(Six(s.ExtinctionCoef), "122.4");
  EXPECT_EQ(FormatGeneral(s.Conc3, 5, '.'), "22.638");
  // The shown text alone would not tell an exact tie from a value just above it, as both round to
  // 22.638. These two bounds pin the small excess left by storing the intermediate results; a
  // value just below the tie would show 22.637.
  EXPECT_GT(s.Conc3.Value(), TextToReal("22.6375", '.'));
  EXPECT_LT(s.Conc3.Value(), TextToReal("22.63750000002", '.'));
}

TEST(Properties, UnknownCharactersCountInTheSaltFormulaLength) {
  // 16.6 log10(0.05) + 81.5 + 41*2/5 - 500/5 = -21.6 + 16.4 + ... with length 5.
  const CalcState withN = Calculated("ACNGT", false, true);
  // With length 4 the two length terms are 41 * 2 / 4 - 500 / 4 = -104.5; with the N they are 41 *
  // 2 / 5 - 500 / 5 = -83.6. The extinction coefficient sums over known bases, so the N adds
  // nothing there.
  const CalcState plain = Calculated("ACGT", false, true);
  EXPECT_NE(Six(withN.SaltAdjustedTm), Six(plain.SaltAdjustedTm));
  EXPECT_EQ(Six(withN.ExtinctionCoef), Six(plain.ExtinctionCoef));
}

TEST(Properties, ZeroAndNegativeOdAreNoError) {
  // The OD appears only in numerators, so zero gives zero concentrations as long as the extinction
  // coefficient is not zero.
  const CalcState zero = Calculated("ACGT", false, true, "50", "0");
  EXPECT_TRUE(zero.Conc1.Value().IsZero());
  EXPECT_TRUE(zero.Conc2.Value().IsZero());
  EXPECT_TRUE(zero.Conc3.Value().IsZero());
  const CalcState negative = Calculated("ACGT", false, true, "50", "-2");
  EXPECT_TRUE(negative.Conc2.Value().IsNegative());
  EXPECT_TRUE(negative.Conc3.Value().IsNegative());
}

TEST(Conversions, AreTheInversesOfTheFullCalculation) {
  CalcState s = Calculated(Repeat("ACGT", 5), false, false);
  const TStoredReal conc1 = s.Conc1;
  // A value the sequence could not have produced shows that neither conversion writes Conc1, even
  // though it then disagrees with the other concentrations.
  s.Conc1 = TStoredReal(Int(12345));  // whatever it holds stays
  ConvertFromConc2(s, "4.62963", '.');
  // 4.62963 * 216 / 1000 gives back an OD of 1 to six digits; the typed text is rounded, so a bit
  // comparison would be too strict.
  EXPECT_EQ(Six(s.OD), "1");
  EXPECT_EQ(Six(s.Conc3), "28.2361");
  EXPECT_TRUE(s.Conc1 == TStoredReal(Int(12345)));
  ConvertFromConc3(s, "28.2361", '.');
  // Starting from Conc3 the weight becomes the divisor: 28.2361 * 216 / 6099 = 1, and Conc2 is
  // 28.2361 * 1000 / 6099 = 4.62963.
  EXPECT_EQ(Six(s.OD), "1");
  EXPECT_EQ(Six(s.Conc2), "4.62963");
  EXPECT_TRUE(s.Conc1 == TStoredReal(Int(12345)));
  (void)conc1;
}

TEST(Conversions, BeforeAnyAnalysis) {
  CalcState s = StartUp();
  ConvertFromConc2(s, "5", '.');
  // The coefficient and the weight are still zero and this conversion only multiplies by them, so
  // the results are zero and not a fault. Converting from Conc3 in the same state divides by the
  // weight and does fault.
  EXPECT_TRUE(s.OD.Value().IsZero());
  EXPECT_TRUE(s.Conc3.Value().IsZero());
  EXPECT_TRUE(s.Conc2 == TStoredReal(Int(5)));
}

TEST(Conversions, TheHookSeesOdStoredBeforeTheLastStep) {
  CalcState s = Calculated(Repeat("ACGT", 5), false, false);
  // 1e38 itself can still be stored, the limit being 2^127 or about 1.7e38. Conc3 would be 4000 *
  // 1e38 / 1000 = 4e38, which cannot.
  s.MolWeight = TStoredReal(TextToReal("1e38", '.'));  // makes Conc3 overflow in the last step
  std::string odWhenHooked;
  bool conc3Unchanged = false;
  const TStoredReal conc3Before = s.Conc3;
  try {
    // The hook records the state between the two stores: OD already new, Conc3 still old. Were it
    // not called, odWhenHooked would stay empty and the check below would fail.
    ConvertFromConc2(s, "4000", '.', [&] {
      odWhenHooked = Six(s.OD);
      conc3Unchanged = s.Conc3 == conc3Before;
    });
    // Without this a conversion that succeeds would skip the handler and leave the fault
    // unchecked.
    FAIL() << "no overflow";
  } catch (const CalcError& e) {
    EXPECT_EQ(e.fault(), Fault::kOverflow);
  }
  EXPECT_EQ(odWhenHooked, "864");  // 4000 * 216 * 0.001
  EXPECT_TRUE(conc3Unchanged);
  EXPECT_TRUE(s.Conc3 == conc3Before);
}

// --- Failures and what they have already changed --------------------------

enum Field { kNaConc, kBasicTm, kSaltTm, kOD, kExt, kConc1, kConc2, kConc3, kMolWeight, kFieldCount };
// One member pointer for each Field, in the same order, so that loops can treat the fields as an
// array. MolWeight stays last because the loop that sets the sentinels stops just before it.
constexpr TStoredReal CalcState::*kFields[kFieldCount] = {
    &CalcState::NaConc, &CalcState::BasicTm,        &CalcState::SaltAdjustedTm,
    &CalcState::OD,     &CalcState::ExtinctionCoef, &CalcState::Conc1,
    &CalcState::Conc2,  &CalcState::Conc3,          &CalcState::MolWeight};
// Used in failure messages, and indexed by Field like the table above.
const char* const kFieldNames[kFieldCount] = {"NaConc", "BasicTm", "SaltAdjustedTm", "OD",       "ExtinctionCoef",
                                              "Conc1",  "Conc2",   "Conc3",          "MolWeight"};

enum class Operation { Properties, SaltTm, FromConc2, FromConc3 };

struct FailureCase {
  const char* name;
  std::string sequence;  // analysed first; "-" for no analysis at all
  Operation op;
  const char* text1;  // Na+ or concentration text
  const char* text2;  // OD text for the full calculation
  const char* message;
  // The complete list: a field missing from it is required to be unchanged, so a store that comes
  // too early fails the case as well.
  std::vector<Field> changed;
  const char* extinction = nullptr;  // ExtinctionCoef before the operation, where it matters
};

class Failures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(Failures, StopAtTheFailingStepKeepingWhatEarlierStepsStored) {
  const FailureCase& c = GetParam();
  CalcState s = StartUp();
  // The dash leaves the start-up state as it is. An empty string is different: it is analysed, and
  // the sentinels are then set.
  if (c.sequence != "-") {
    AnalyzeSequence(s, c.sequence);
    // Distinct sentinels, as an earlier calculation would have left them, in
    // every real field but MolWeight, which belongs to the analysis.
    for (int f = 0; f < kMolWeight; ++f) s.*kFields[f] = TStoredReal(Int(1000 + f));
    // This has to follow the sentinels, which would otherwise overwrite it. Without an override
    // ExtinctionCoef holds 1004, the number used in the worked cases of the table.
    if (c.extinction != nullptr) s.ExtinctionCoef = TStoredReal(TextToReal(c.extinction, '.'));
  }
  // Taken after the analysis and the sentinels, so any difference found later comes from the
  // operation under test.
  const CalcState before = s;
  std::string message;
  try {
    switch (c.op) {
      case Operation::Properties:
        CalculateProperties(s, c.text1, c.text2, '.');
        break;
      case Operation::SaltTm:
        CalculateSaltAdjustedTm(s, c.text1, '.');
        break;
      case Operation::FromConc2:
        ConvertFromConc2(s, c.text1, '.');
        break;
      case Operation::FromConc3:
        ConvertFromConc3(s, c.text1, '.');
        break;
    }
  } catch (const CalcError& e) {
    message = e.what();
  }
  // The message is still empty if nothing was thrown, so a case that unexpectedly succeeds fails
  // here.
  EXPECT_EQ(message, c.message);
  for (int f = 0; f < kFieldCount; ++f) {
    const bool expectChanged = std::find(c.changed.begin(), c.changed.end(), static_cast<Field>(f)) != c.changed.end();
    // Storing a value equal to the old one looks like no change, which is why the sentinels differ
    // from plausible results. An empty sequence stores a BasicTm of 0 over 1001, for example.
    EXPECT_EQ(!(s.*kFields[f] == before.*kFields[f]), expectChanged) << kFieldNames[f];
  }
  EXPECT_EQ(s.Sequence, before.Sequence);
  EXPECT_EQ(s.Phosph3, before.Phosph3);
}

// Compared with the exception's text as a whole, so the wording and the capitals have to match
// exactly.
const char* const kDivZero = "Floating point division by zero";
const char* const kInvalidOp = "Invalid floating point operation";
const char* const kOverflow = "Floating point overflow";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, Failures,
    ::testing::Values(
        FailureCase{"NaNotANumber", "ACGT", Operation::Properties, "5O", "1", "'5O' is not a valid floating point value", {}},
        FailureCase{"NaEmpty", "ACGT", Operation::Properties, "", "1", "'' is not a valid floating point value", {}},
        FailureCase{"NaTooLargeToStore", "ACGT", Operation::Properties, "1e39", "1", kOverflow, {}},
        FailureCase{"LongSequenceWithoutBases", "NNNNNNNNNNNNNN", Operation::Properties, "50", "1", kDivZero, {kNaConc}},
        FailureCase{"NaZero", "ACGT", Operation::Properties, "0", "1", kDivZero, {kNaConc, kBasicTm}},
        FailureCase{"NaBelowSmallestStored", "ACGT", Operation::Properties, "1e-40", "1", kDivZero, {kNaConc, kBasicTm}},
        FailureCase{"NaNegative", "ACGT", Operation::Properties, "-5", "1", kInvalidOp, {kNaConc, kBasicTm}},
        FailureCase{"EmptySequence", "", Operation::Properties, "50", "1", kInvalidOp, {kNaConc, kBasicTm}},
        FailureCase{"OdNotANumber", "ACGT", Operation::Properties, "50", "one", "'one' is not a valid floating point value",
                    {kNaConc, kBasicTm, kSaltTm}},
        FailureCase{"OdTooLarge", "ACGT", Operation::Properties, "50", "1e40", kOverflow, {kNaConc, kBasicTm, kSaltTm}},
        FailureCase{"NoBasesShortSequence", "NN", Operation::Properties, "50", "1", kDivZero,
                    {kNaConc, kBasicTm, kSaltTm, kOD, kExt}},
        FailureCase{"NoBasesZeroOd", "NN", Operation::Properties, "50", "0", kInvalidOp,
                    {kNaConc, kBasicTm, kSaltTm, kOD, kExt}},
        FailureCase{"Conc1TooLarge", "ACGT", Operation::Properties, "50", "1e36", kOverflow,
                    {kNaConc, kBasicTm, kSaltTm, kOD, kExt}},
        // 4000 A weigh about 1.25e6: Conc1 (1.49e38) still stores, Conc3 no longer.
        FailureCase{"Conc3TooLarge", std::string(4000, 'A'), Operation::Properties, "50", "9.2e36", kOverflow,
                    {kNaConc, kBasicTm, kSaltTm, kOD, kExt, kConc1, kConc2}},
        FailureCase{"SaltNaNotANumber", "ACGT", Operation::SaltTm, "x", "", "'x' is not a valid floating point value", {}},
        FailureCase{"SaltNaZero", "ACGT", Operation::SaltTm, "0", "", kDivZero, {kNaConc}},
        FailureCase{"SaltNaNegative", "ACGT", Operation::SaltTm, "-1", "", kInvalidOp, {kNaConc}},
        FailureCase{"SaltBeforeAnyAnalysis", "-", Operation::SaltTm, "60", "", kInvalidOp, {kNaConc}},
        FailureCase{"SaltAfterEmptyAnalysis", "", Operation::SaltTm, "50", "", kInvalidOp, {kNaConc}},
        FailureCase{"Conc2NotANumber", "ACGT", Operation::FromConc2, "1..", "", "'1..' is not a valid floating point value", {}},
        FailureCase{"Conc2TooLarge", "ACGT", Operation::FromConc2, "1e39", "", kOverflow, {}},
        FailureCase{"Conc2OdTooLarge", "ACGT", Operation::FromConc2, "1.7e38", "", kOverflow, {kConc2}},  // OD = 1.7e38 * 1.004
        FailureCase{"Conc3NotANumber", "ACGT", Operation::FromConc3, " ", "", "' ' is not a valid floating point value", {}},
        FailureCase{"Conc3BeforeAnyAnalysis", "-", Operation::FromConc3, "5", "", kInvalidOp, {kConc3}},
        // MolWeight 0 with an earlier ExtinctionCoef: 5 * 1004 / 0.
        FailureCase{"Conc3AfterEmptyAnalysis", "", Operation::FromConc3, "5", "", kDivZero, {kConc3}},
        FailureCase{"Conc3AfterEmptyAnalysisNoCoefficient", "", Operation::FromConc3, "5", "", kInvalidOp, {kConc3}, "0"},
        // OD = 1.5e38 * 104 / 602.39 stores; Conc2 = 1.5e38 * 1000 / 602.39 does not.
        FailureCase{"Conc3Conc2TooLarge", "AC", Operation::FromConc3, "1.5e38", "", kOverflow, {kConc3, kOD}, "104"}),
    testkit::ByName());
// clang-format on

TEST(Properties, FailuresStoreZeroBasicTmForAnEmptySequence) {
  CalcState s = StartUp();
  // A nonzero start makes the stored zero visible; otherwise an untouched field could pass.
  s.BasicTm = TStoredReal(Int(33));
  AnalyzeSequence(s, "");
  // An empty sequence takes the short formula, 2 * 0 + 4 * 0 = 0, and stores it. The salt formula
  // then divides 0 by the length 0 and faults.
  EXPECT_THROW(CalculateProperties(s, "50", "1", '.'), CalcError);
  EXPECT_TRUE(s.BasicTm.Value().IsZero());
}

TEST(Properties, ConvertedValuesOverloadMatchesTheTextOne) {
  std::mt19937_64 rng(77);
  for (int i = 0; i < 2000; ++i) {
    std::string seq;
    const int len = static_cast<int>(1 + rng() % 40);
    for (int k = 0; k < len; ++k) seq += "ACGTN"[rng() % 5];
    // Na+ is at least 1, so the logarithm does not fault here. Sequences made up of N alone still
    // give failures for the two overloads to agree on.
    const std::string na = std::to_string(1 + rng() % 2000) + "." + std::to_string(rng() % 100);
    const std::string od = std::to_string(rng() % 50) + "." + std::to_string(rng() % 1000);
    CalcState a = StartUp(), b = StartUp();
    AnalyzeSequence(a, seq);
    AnalyzeSequence(b, seq);
    std::string errA, errB;
    try {
      CalculateProperties(a, na, od, '.');
    } catch (const CalcError& e) {
      errA = e.what();
    }
    try {
      CalculateProperties(b, TextToReal(na, '.'), TextToReal(od, '.'));
    } catch (const CalcError& e) {
      errB = e.what();
    }
    ASSERT_EQ(errA, errB) << seq;
    // The fields are compared after a fault too, so both overloads must have stopped at the same
    // step with the same partial results.
    for (int f = 0; f < kFieldCount; ++f) ASSERT_TRUE(a.*kFields[f] == b.*kFields[f]) << seq << " " << kFieldNames[f];
  }
}

// The batch program's memo: whatever order of arguments, repeated or not, it
// gives Log10's bits and faults, and a fault leaves nothing remembered.
TEST(Properties, Log10MemoGivesLog10sResultsAndFaults) {
  testkit::OperandGenerator gen(0x5A17);
  Log10Memo memo;
  // The two faulting arguments and the one whose logarithm is zero are in the list from the start,
  // so the memo meets them early and repeatedly.
  std::vector<Extended> recent = {Int(0), Int(-1), Int(1)};
  for (int i = 0; i < 20000; ++i) {
    // About a third of the arguments are repeats, mixed with new ones, so hits, misses and faults
    // follow each other in many orders.
    const Extended x = gen.Bits() % 3 == 0 ? recent[gen.Bits() % recent.size()] : gen.Moderate();
    // The list stops growing at eight entries, which keeps the chance of a repeat high for the
    // rest of the run.
    if (recent.size() < 8) recent.push_back(x);
    // The expectation comes from Log10 itself, so this shows that the memo agrees with it, not
    // that the logarithm is right.
    const testkit::Outcome expected = testkit::Capture([&] { return Log10(x); });
    ASSERT_EQ(testkit::Capture([&] { return memo(x); }), expected) << testkit::Describe(x);
  }
}

// --- The whole calculation against an independent model ------------------
//
// The model evaluates every formula with the x87 long double and stores with
// frexp/round/ldexp (round() rounds half away from zero, as storing does);
// only the logarithm is taken from the core, whose correct rounding its own
// test establishes against MPFR.

struct ModelFault {
  // Worded like the core's messages, since the random test compares the two texts directly.
  std::string message;
};

// Keeps 40 significant bits. For 1 + 2^-40, frexp gives 0.5 + 2^-41 with e = 1, scaling by 2^40
// gives 2^39 + 0.5, and rounding gives 2^39 + 1. Scaled back by 2^-39 that is 1 + 2^-39.
long double StoreModel(long double v) {
  if (std::isnan(v)) throw ModelFault{"Invalid floating point operation"};
  if (std::isinf(v)) throw ModelFault{"Floating point overflow"};
  const long double magnitude = std::fabs(v);
  // The test comes before rounding, so a magnitude just under 2^-128 becomes zero even if rounding
  // would have lifted it to the limit. A negative one gives plus zero as well.
  if (magnitude < std::ldexp(1.0L, -128)) return 0.0L;
  int e = 0;
  const long double m = std::frexp(magnitude, &e);
  const long double rounded = std::ldexp(std::round(std::ldexp(m, 40)), e - 40);
  // Tested after rounding, because a value just below 2^127 can round up to it and must then count
  // as an overflow.
  if (rounded >= std::ldexp(1.0L, 127)) throw ModelFault{"Floating point overflow"};
  return v < 0 ? -rounded : rounded;
}

long double Div(long double a, long double b) {
  // The long double division would quietly give a NaN or an infinity, and StoreModel would report
  // that infinity as an overflow. Checking the divisor first keeps the two division faults
  // distinct.
  if (b == 0) throw ModelFault{a == 0 ? "Invalid floating point operation" : "Floating point division by zero"};
  return a / b;
}

struct ModelState {
  long double mw = 0, basic = 0, salt = 0, na = 0, od = 0, ext = 0, c1 = 0, c2 = 0, c3 = 0;
};

long double L(Extended x) { return testkit::ToLongDouble(x); }

// The order of the steps is part of the model: the first one that faults decides the message, so
// moving a step could change the expected error even where each value stays right.
void ModelCalculation(const std::string& seq, bool p5, bool p3, long double naIn, long double odIn, ModelState& m) {
  long double counts[4] = {0, 0, 0, 0};
  const long double weights[4] = {L(constants::kWeightA), L(constants::kWeightC), L(constants::kWeightG),
                                  L(constants::kWeightT)};
  m.mw = 0;
  // An empty sequence keeps a weight of zero; without this test the subtraction below would make
  // it negative.
  if (!seq.empty()) {
    for (const char ch : seq) {
      for (int r = 0; r < 4; ++r) {
        if (ch == "ACGT"[r]) {
          counts[r] += 1;
          // The sum is stored after each base, so its rounding depends on the order of the
          // letters. Adding up first and storing once could differ in the last bits.
          m.mw = StoreModel(m.mw + weights[r]);
        }
      }
    }
    m.mw = StoreModel(m.mw - 80);
    if (p5) m.mw = StoreModel(m.mw + 80);
    if (p3) m.mw = StoreModel(m.mw + 80);
  }
  const long double a = counts[0], c = counts[1], g = counts[2], t = counts[3];
  const long double len = static_cast<long double>(seq.size());
  m.na = StoreModel(naIn);
  // The length counts every character, known or not, whereas the divisor below counts only the
  // four bases. Fourteen N therefore take this branch and divide by zero.
  if (len >= 14) {
    m.basic =
        StoreModel(Div(((g + c) - L(constants::kLongTmGcOffset)) * 41, a + c + g + t) + L(constants::kLongTmBase));
  } else {
    m.basic = StoreModel(2 * (a + t) + 4 * (g + c));
  }
  const long double x = m.na * L(constants::kMilli);
  // Both tests come before Log10 so that the model raises its own fault. An exception from the
  // core would not be caught as a ModelFault.
  if (x == 0) throw ModelFault{"Floating point division by zero"};
  if (x < 0) throw ModelFault{"Invalid floating point operation"};
  const long double logNa = L(Log10(testkit::FromLongDouble(x)));
  long double salt = L(constants::kSaltLogFactor) * logNa + 81.5L;
  // With an empty sequence this is 0 / 0, an invalid operation. Were the 500 / len term taken
  // first, the same input would report a division by zero.
  salt = salt + Div(41 * (g + c), len);
  salt = salt - Div(500, len);
  m.salt = StoreModel(salt);
  m.od = StoreModel(odIn);
  m.ext = StoreModel(L(constants::kExtinctionG) * g + L(constants::kExtinctionC) * c + L(constants::kExtinctionA) * a +
                     L(constants::kExtinctionT) * t);
  // Each concentration starts from the stored Conc1, not from the unrounded quotient, so the
  // effect of storing carries over into Conc2 and Conc3.
  m.c1 = StoreModel(Div(m.od * 1000000, m.ext));
  m.c2 = StoreModel(m.c1 * L(constants::kMilli));
  m.c3 = StoreModel(m.mw * m.c1 * L(constants::kMicro));
}

TEST(Properties, MatchTheX87ModelOnRandomSequences) {
  if (!testkit::kLongDoubleIsX87) GTEST_SKIP() << "needs the x87 long double";
  std::mt19937_64 rng(0xCA1C);
  for (long i = 0; i < testkit::kRandomCases / 10; ++i) {
    std::string seq;
    // One sequence in ten may have up to 399 letters and the others up to 59. Length zero is
    // possible in both, so the empty sequence is covered too.
    const int len = static_cast<int>(rng() % 10 == 0 ? rng() % 400 : rng() % 60);
    const char* alphabet = rng() % 20 == 0 ? "ACGTN" : "ACGT";
    const size_t letters = std::char_traits<char>::length(alphabet);
    for (int k = 0; k < len; ++k) seq += alphabet[rng() % letters];
    const bool p5 = (rng() & 1u) != 0, p3 = (rng() & 1u) != 0;
    // Na+ and OD texts: mostly everyday values, sometimes extreme ones.
    const std::string na = rng() % 50 == 0 ? "-3" : std::to_string(rng() % 3000) + "." + std::to_string(rng() % 1000);
    // 1e35 can be stored as an OD, but Conc1 is 1e41 divided by the extinction coefficient, which
    // overflows unless that coefficient exceeds about 588.
    const std::string od =
        rng() % 50 == 0 ? "1e35" : std::to_string(rng() % 100) + "." + std::to_string(rng() % 100000);
    const Extended naValue = TextToReal(na, '.'), odValue = TextToReal(od, '.');

    CalcState s = StartUp();
    s.Phosph5 = p5;
    s.Phosph3 = p3;
    AnalyzeSequence(s, seq);
    std::string actualError;
    try {
      CalculateProperties(s, na, od, '.');
    } catch (const CalcError& e) {
      actualError = e.what();
    }
    ModelState m;
    std::string modelError;
    try {
      ModelCalculation(seq, p5, p3, L(naValue), L(odValue), m);
    } catch (const ModelFault& f) {
      modelError = f.message;
    }
    ASSERT_EQ(actualError, modelError) << seq << " na " << na << " od " << od;
    // Checked even after a fault, because the analysis finishes the weight before the calculation
    // starts.
    ASSERT_EQ(L(s.MolWeight), m.mw) << seq;
    // After a fault the steps not reached hold start-up values on one side and the model's zeros
    // on the other, so they cannot be compared.
    if (!modelError.empty()) continue;
    // Stored values have few enough bits to be exact in a long double, so the comparisons from
    // here on need no tolerance.
    ASSERT_EQ(L(s.NaConc), m.na) << seq;
    ASSERT_EQ(L(s.BasicTm), m.basic) << seq;
    ASSERT_EQ(L(s.SaltAdjustedTm), m.salt) << seq << " na " << na;
    ASSERT_EQ(L(s.OD), m.od) << seq;
    ASSERT_EQ(L(s.ExtinctionCoef), m.ext) << seq;
    ASSERT_EQ(L(s.Conc1), m.c1) << seq;
    ASSERT_EQ(L(s.Conc2), m.c2) << seq;
    ASSERT_EQ(L(s.Conc3), m.c3) << seq;
  }
}

}  // namespace
}  // namespace tarsevo
