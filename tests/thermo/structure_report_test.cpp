// What a report of structure shows: a pair's errors in the user's words, the
// texts of the hairpin and of the dimer with the variants they form in
// (those variants, searched on their own, give the structure shown), the Tm
// bound, and a panel oligo's error.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "thermo/structure/panel.h"
#include "thermo/structure/report.h"

namespace tarsevo::thermo {
namespace {

const StructureSetting& DefaultSetting() {
  static const StructureSetting setting = Prepare(Check(StructureConditions{}).value());
  return setting;
}

constexpr const char* kNotABase = " is not A, C, G, T or an IUPAC code (N R Y S W K M B D H V)";

struct PairCase {
  std::string sequence1;
  std::string sequence2;
  std::string note1;
  std::string error;  // empty: the pair is read
};

TEST(StructureReport, APairIsReadOrSaysWhyNot) {
  const PairCase cases[] = {
      {"ACGT", "GGCC", "", ""},
      {"ACGU", "ACGT", "", std::string("sequence1: 'U' at position 4") + kNotABase},
      {"ACGT", "", "", "sequence2: empty sequence"},
      {"AXGT", "", " (a hint)",
       std::string("sequence1: 'X' at position 2") + kNotABase + " (a hint); sequence2: empty sequence"},
      {"ACGT", "ACNNNNNNNNNNNNNNNNNNNNGT", " (a hint)", ""},  // variants are counted by the searches
      {std::string(61, 'A'), std::string(62, 'C'), "",
       "both sequences are longer than 60 nt (61 and 62 nt): one strand of a pair may be up to 10000 nt when the "
       "other has at most 60"},
      {"ACGT", std::string(10000, 'G'), "", ""},
  };
  for (const PairCase& c : cases) {
    const auto pair = ReadPair(c.sequence1, c.sequence2, c.note1);
    EXPECT_EQ(pair.ok() ? std::string() : pair.error(), c.error) << c.sequence1 << " " << c.sequence2;
  }
}

TEST(StructureReport, TheHairpinTextShowsTheVariantItFormsIn) {
  StructureWorkspace workspace;
  const struct {
    const char* sequence;
    const char* text;
  } cases[] = {
      {"GCGCGCTTTTTGCGCGC", "((((((.....))))))"},
      {"GCGCGCTTNTTGCGCGC", "((((((.....)))))) (GCGCGCTTATTGCGCGC)"},
      {"AAAAAAAAAAAAAAAAAA", ""},
  };
  for (const auto& c : cases) {
    const OligoReport report = ReportOligo(c.sequence, DefaultSetting(), workspace).value();
    std::string text = "kept ";
    AppendHairpinText(report, text);
    EXPECT_EQ(text, std::string("kept ") + c.text) << c.sequence;
    if (report.hairpinVariant.empty()) {  // a plain oligo: its self-dimers, end1 the end shown
      const DimerStructures self = FindSelfDimers(ParseStrand(c.sequence).value(), DefaultSetting(), workspace);
      EXPECT_EQ(StructureText(report.selfAny), StructureText(self.any)) << c.sequence;
      EXPECT_EQ(StructureText(report.selfEnd), StructureText(self.end1)) << c.sequence;
      EXPECT_EQ(report.selfEnd.tmC, self.end1.tmC) << c.sequence;
    }
  }
  EXPECT_EQ(ReportOligo("ACGU", DefaultSetting(), workspace).error().message,
            std::string("'U' at position 4") + kNotABase);
  EXPECT_EQ(ReportOligo(std::string(20, 'N'), DefaultSetting(), workspace).error().fault,
            SequenceFault::kTooManyVariants);
}

// Random degenerate pairs: the variants after the dimer's structure, each
// searched as a plain strand, form the structure shown in the mode shown.
TEST(StructureReport, TheDimerTextShowsTheVariantsOfTheModeShown) {
  std::mt19937_64 random(61);
  StructureWorkspace workspace;
  const auto oligo = [&](bool degenerate) {
    std::string s;
    const std::size_t n = 12 + random() % 14;
    for (std::size_t i = 0; i < n; ++i) s += "ACGT"[random() % 4];
    if (degenerate)
      for (int k = 0; k < 2; ++k) s[random() % n] = "NRYSWKMBDHV"[random() % 11];
    return s;
  };
  int degenerate = 0;
  for (int i = 0; i < 200; ++i) {
    const std::string text1 = oligo(i % 2 == 0), text2 = oligo(i % 3 == 0);
    const PairReport report = ReportPair(ReadPair(text1, text2).value(), DefaultSetting(), workspace).value();
    const Structure* highest = HighestTm(report.dimers);
    std::string text;
    AppendDimerText(report, text);
    if (highest == nullptr) {
      EXPECT_EQ(text, "") << text1 << " " << text2;
      continue;
    }
    const std::string structure = StructureText(*highest);
    if (report.variants.empty()) {
      EXPECT_EQ(text, structure) << text1 << " " << text2;
      continue;
    }
    ++degenerate;
    EXPECT_EQ(text, structure + " (" + report.variants + ")");
    const std::size_t joint = report.variants.find('&');
    const Strand a = ParseStrand(report.variants.substr(0, joint)).value();
    const Strand b = ParseStrand(report.variants.substr(joint + 1)).value();
    const DimerMode mode = highest == &report.dimers.any    ? DimerMode::kAny
                           : highest == &report.dimers.end1 ? DimerMode::kEnd1
                                                            : DimerMode::kEnd2;
    EXPECT_EQ(StructureText(FindDimer(a, b, mode, DefaultSetting(), workspace)), structure) << text1 << " " << text2;
  }
  EXPECT_GT(degenerate, 50);
}

TEST(StructureReport, APairReachesATmByItsHighest) {
  const auto formed = [](std::optional<double> tm) {
    Structure s;
    s.found = true;
    s.tmC = tm;
    s.dG = -1;
    return s;
  };
  const DimerStructures pair = {formed(34.93), formed(13.57), formed(26.41)};
  EXPECT_TRUE(ReachesTm(pair, 20));
  EXPECT_TRUE(ReachesTm(pair, 34.93));
  EXPECT_FALSE(ReachesTm(pair, 40));
  EXPECT_TRUE(ReachesTm({formed(std::nullopt), formed(std::nullopt), formed(-40.2)}, -50));
  EXPECT_FALSE(ReachesTm({formed(std::nullopt), formed(std::nullopt), Structure{}}, -300));
  EXPECT_FALSE(ReachesTm(DimerStructures{}, -300));
}

TEST(StructureReport, APanelOligoThatCannotBeReadLeavesItsPairsOut) {
  Panel panel;
  panel.Add("u", "ACGU");
  panel.Add("long", std::string(10001, 'A'));
  panel.Add("target", std::string(10000, 'A'));
  panel.Add("degenerate", " GGCAYTCAGGNCACTTGA ");
  ASSERT_NE(panel.Error(0), nullptr);
  EXPECT_EQ(*panel.Error(0), std::string("'U' at position 4") + kNotABase + " (its pairs are left out)");
  ASSERT_NE(panel.Error(1), nullptr);
  EXPECT_EQ(*panel.Error(1), "sequence of 10001 nt is longer than the 10000 nt supported (its pairs are left out)");
  EXPECT_EQ(panel.Error(2), nullptr);
  EXPECT_EQ(panel.Error(3), nullptr);
  EXPECT_EQ(panel.PairCount(), 1u);
}

}  // namespace
}  // namespace tarsevo::thermo
