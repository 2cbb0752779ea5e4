// The sequence analysis: counts, complement, length and the molecular weight
// with its phosphate adjustments, checked to the exact stored value.
#include <gtest/gtest.h>

#include "core/calc_state.h"
#include "core/number_text.h"
#include "reference/reference_models.h"
#include "testkit/test_names.h"

namespace tarsevo {
namespace {

// Parsing with a fixed '.' separator turns an expected decimal into an Extended. The expected
// weights are written out to their last binary digit, so the parsed value can be compared bit for
// bit with a stored one.
Extended Exact(const char* decimal) { return TextToReal(decimal, '.'); }

struct AnalysisCase {
  // A std::string rather than a C string, because one case holds a zero byte: "A\0C" must be
  // analysed as three characters, giving length 3, one A, one C and the complement "TG".
  std::string text;
  bool phosph5, phosph3;
  // Counts every character of the text, while the base counts, the complement and the weight take
  // in capital A, C, G and T only. "ANG" has length 3 but complement "TC", and "acgt" has length 4
  // with no bases at all.
  int32_t length;
  int32_t a, c, g, t;
  std::string complement;
  // The base weights are summed, then 80 is added for a 5' phosphate and 80 taken off when the 3'
  // one is absent. ACGT sums to 1235.8, so it gives 1155.8 with neither and 1315.8 with both. The
  // adjustment depends on the length and not on the bases found: "NN" with neither gives -80, but
  // the empty text stays at 0 even with both flags set.
  const char* molWeightExact;  // the exact decimal value of the stored weight
};

class Analysis : public ::testing::TestWithParam<AnalysisCase> {};

TEST_P(Analysis, FillsTheSequenceFields) {
  const AnalysisCase& c = GetParam();
  CalcState state;
  state.Phosph5 = c.phosph5;
  state.Phosph3 = c.phosph3;
  AnalyzeSequence(state, c.text);
  EXPECT_EQ(state.Sequence, c.text);
  EXPECT_EQ(state.SeqLength, c.length);
  EXPECT_EQ(state.Bases[kRowA].Count, c.a);
  EXPECT_EQ(state.Bases[kRowC].Count, c.c);
  EXPECT_EQ(state.Bases[kRowG].Count, c.g);
  EXPECT_EQ(state.Bases[kRowT].Count, c.t);
  EXPECT_EQ(state.ComplementSeq, c.complement);
  // SameBits demands the identical representation, so a change in the order or precision of the
  // summing that moves the last bit fails here, even if the rounded display would look the same.
  EXPECT_TRUE(state.MolWeight.Value().SameBits(Exact(c.molWeightExact)))
      << testkit::Describe(state.MolWeight.Value()) << " expected " << c.molWeightExact;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Sequences, Analysis,
    ::testing::Values(
        AnalysisCase{"ACGT", false, true, 4, 1, 1, 1, 1, "TGCA", "1235.8000000007450580596923828125"},
        AnalysisCase{"ACGT", false, false, 4, 1, 1, 1, 1, "TGCA", "1155.8000000007450580596923828125"},
        AnalysisCase{"ACGT", true, true, 4, 1, 1, 1, 1, "TGCA", "1315.8000000007450580596923828125"},
        AnalysisCase{"", true, true, 0, 0, 0, 0, 0, "", "0"},
        AnalysisCase{"NN", false, false, 2, 0, 0, 0, 0, "", "-80"},
        AnalysisCase{"NN", true, false, 2, 0, 0, 0, 0, "", "0"},
        AnalysisCase{"NN", true, true, 2, 0, 0, 0, 0, "", "80"},
        AnalysisCase{"ANG", false, true, 3, 1, 0, 1, 0, "TC", "642.41999999992549419403076171875"},
        AnalysisCase{"acgt", false, true, 4, 0, 0, 0, 0, "", "0"},
        AnalysisCase{"acgt", false, false, 4, 0, 0, 0, 0, "", "-80"},
        AnalysisCase{"ACXGT", false, true, 5, 1, 1, 1, 1, "TGCA", "1235.8000000007450580596923828125"},
        AnalysisCase{std::string(35, 'A'), false, false, 35, 35, 0, 0, 0, "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT",
                     "10882.349999964237213134765625"},
        AnalysisCase{std::string(35, 'A'), false, true, 35, 35, 0, 0, 0, "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT",
                     "10962.349999964237213134765625"},
        AnalysisCase{std::string(75, 'A'), false, false, 75, 75, 0, 0, 0, std::string(75, 'T'),
                     "23410.7500000298023223876953125"},
        AnalysisCase{std::string(75, 'A'), false, true, 75, 75, 0, 0, 0, std::string(75, 'T'),
                     "23490.7500000298023223876953125"},
        AnalysisCase{std::string("A\0C", 3), false, false, 3, 1, 1, 0, 0, "TG", "522.39000000059604644775390625"}),
    testkit::ByIndex());
// clang-format on

TEST(Analysis, ASecondAnalysisReplacesTheFirst) {
  CalcState state;
  AnalyzeSequence(state, "ACGTACGT");
  // The same state is analysed twice on purpose. If counts or complement were added to instead of
  // reset, A would come to 4 and the complement would run to 16 characters.
  AnalyzeSequence(state, "ACGTACGT");
  EXPECT_EQ(state.Bases[kRowA].Count, 2);
  EXPECT_EQ(state.ComplementSeq, "TGCATGCA");
  CalcState fresh;
  AnalyzeSequence(fresh, "ACGTACGT");
  EXPECT_TRUE(state.MolWeight == fresh.MolWeight);
  // An empty text has no characters to process, yet it must still clear what the previous analysis
  // left behind.
  AnalyzeSequence(state, "");
  EXPECT_EQ(state.SeqLength, 0);
  EXPECT_EQ(state.Bases[kRowC].Count, 0);
  EXPECT_EQ(state.ComplementSeq, "");
}

TEST(Analysis, LeavesTheOtherFieldsAlone) {
  CalcState state;
  state.BasicTm = TStoredReal(Extended::FromInt(7));
  state.NaConc = TStoredReal(Extended::FromInt(50));
  state.Phosph5 = true;
  // The flag is an input to the weight and the other two fields belong to other steps, so an
  // analysis may read state but must write only its own results.
  AnalyzeSequence(state, "GATTACA");
  EXPECT_TRUE(state.BasicTm == TStoredReal(Extended::FromInt(7)));
  EXPECT_TRUE(state.NaConc == TStoredReal(Extended::FromInt(50)));
  EXPECT_TRUE(state.Phosph5);
}

TEST(Analysis, TheTableRowsAreFixed) {
  CalcState state;
  EXPECT_EQ(state.Bases[kRowA].Count, 0);
  // One T is enough to check the whole table: rows for bases that do not occur must still carry
  // their letter, complement and weight.
  AnalyzeSequence(state, "T");
  const char letters[] = "ACGT", complements[] = "TGCA";
  const char* weights[] = {"313.209999999962747097015380859375", "289.1800000001676380634307861328125",
                           "329.209999999962747097015380859375", "304.200000000186264514923095703125"};
  // The three arrays above are parallel and in the row order A, C, G, T. The bound is 4 and not
  // the array size, since the two character arrays also hold a terminating zero.
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(state.Bases[static_cast<size_t>(row)].Letter, letters[row]);
    EXPECT_EQ(state.Bases[static_cast<size_t>(row)].Complement, complements[row]);
    EXPECT_TRUE(state.Bases[static_cast<size_t>(row)].Weight.Value().SameBits(Exact(weights[row])));
  }
  // The weights are the stored values nearest to their decimals.
  EXPECT_TRUE(state.Bases[kRowA].Weight == TStoredReal(Exact("313.21")));
  EXPECT_TRUE(state.Bases[kRowT].Weight == TStoredReal(Exact("304.2")));
}

struct ReverseCase {
  const char* text;
  const char* reversed;
};

class Reverse : public ::testing::TestWithParam<ReverseCase> {};

// Reversal goes byte by byte, with 0xFF treated like any other character. The expected literal in
// that case is split in two because B and A are hex digits and would otherwise be read as part of
// the \xFF escape.
TEST_P(Reverse, ReversesTheCharacters) { EXPECT_EQ(ReverseString(GetParam().text), GetParam().reversed); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, Reverse,
                         ::testing::Values(ReverseCase{"", ""}, ReverseCase{"A", "A"}, ReverseCase{"TGCA", "ACGT"},
                                           ReverseCase{"AB\xFF", "\xFF" "BA"}),
                         testkit::ByIndex());
// clang-format on

}  // namespace
}  // namespace tarsevo
