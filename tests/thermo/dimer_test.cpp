// Dimers: ntthal's figures for duplexes that each hold one kind of motif,
// under the conditions that change them; and the relations between the
// modes that ntthal shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ntthal_figures.h"
#include "testkit/random_cases.h"
#include "testkit/test_names.h"
#include "thermo/structure/dimer.h"

namespace tarsevo::thermo {
namespace {

using testkit::HasNtthalFigures;
using testkit::NtthalFigures;

struct DimerCase {
  const char* name;  // the mode, the strands and what differs from ntthal's defaults
  DimerMode mode;
  const char* strand1;
  const char* strand2;
  StructureConditions conditions;
  std::optional<NtthalFigures> ntthal;  // nullopt: ntthal finds none
};

StructureConditions Conditions(double na, double mg, double dntp, double strandNm, double temperature, int maxLoop) {
  StructureConditions c;
  c.solution.sodiumMm = na;
  c.solution.magnesiumMm = mg;
  c.solution.dntpMm = dntp;
  c.solution.strandNm = strandNm;
  c.solution.temperatureC = temperature;
  c.maxLoop = maxLoop;
  return c;
}
const StructureConditions kDefault;
const StructureSetting kDefaultSetting = Prepare(Check(kDefault).value());

class DimerFigures : public ::testing::TestWithParam<DimerCase> {};

TEST_P(DimerFigures, AreNtthals) {
  const DimerCase& c = GetParam();
  StructureWorkspace workspace;
  const Structure s = FindDimer(testkit::NtthalStrand(c.strand1), testkit::NtthalStrand(c.strand2), c.mode,
                                Prepare(Check(c.conditions).value()), workspace);
  if (!c.ntthal) {
    EXPECT_FALSE(s.found);
    return;
  }
  EXPECT_TRUE(HasNtthalFigures(s, *c.ntthal));
}

// Each row's motif, from the papers' tables: the Watson-Crick stacks with
// the 2004 initiation and A.T ends; an internal C.C mismatch (with ntthal's
// -0.01 kcal/mol) and a G.T one; bulges of one (with the stack across it) and
// of three (with A.T closing penalties); internal loops 2x2 and 1x2 (with
// the asymmetry term); a 3' and a 5' dangling end and a terminal mismatch at
// the open end; ln(C) for self-complementary strands (N counting as its own
// complement); the salt correction with Mg2+ above and below the dNTPs; the
// strand concentration; the three modes of a primer pair and the
// temperature (dG only); a 3'-end structure far below 0 degC; the loop limit.
INSTANTIATE_TEST_SUITE_P(
    Motifs, DimerFigures,
    ::testing::Values(
        DimerCase{"Any_ACGTACGTAGCTAGCATGCA_TGCATGCTAGCTACGTACGT", DimerMode::kAny, "ACGTACGTAGCTAGCATGCA",
                  "TGCATGCTAGCTACGTACGT", kDefault, NtthalFigures{-445.446, -157300, -19144.9, 53.463968}},
        DimerCase{"Any_GCAGTCCAGACTACGTCAGC_GCTGACGTACTCTGGACTGC", DimerMode::kAny, "GCAGTCCAGACTACGTCAGC",
                  "GCTGACGTACTCTGGACTGC", kDefault, NtthalFigures{-416.444, -143920, -14760.0, 44.830847}},
        DimerCase{"Any_GCAGTCCAGGGTACGTCAGC_GCTGACGTACTCTGGACTGC", DimerMode::kAny, "GCAGTCCAGGGTACGTCAGC",
                  "GCTGACGTACTCTGGACTGC", kDefault, NtthalFigures{-405.444, -143600, -17851.6, 52.026832}},
        DimerCase{"Any_GCAGTCCAGACACTCACGTCAGC_GCTGACGTGAGGTCTGGACTGC", DimerMode::kAny, "GCAGTCCAGACACTCACGTCAGC",
                  "GCTGACGTGAGGTCTGGACTGC", kDefault, NtthalFigures{-510.741, -177600, -19193.7, 51.587561}},
        DimerCase{"Any_GCAGTCCAGAAGCGTTCACGTCAGC_GCTGACGTGAATTCTGGACTGC", DimerMode::kAny, "GCAGTCCAGAAGCGTTCACGTCAGC",
                  "GCTGACGTGAATTCTGGACTGC", kDefault, NtthalFigures{-475.141, -164800, -17435.0, 49.163671}},
        DimerCase{"Any_GCAGTCCAGACAACTCACGTCAGC_GCTGACGTGAGAAGTCTGGACTGC", DimerMode::kAny, "GCAGTCCAGACAACTCACGTCAGC",
                  "GCTGACGTGAGAAGTCTGGACTGC", kDefault, NtthalFigures{-522.751, -181900, -19768.8, 52.30306}},
        DimerCase{"Any_GCAGTCCAGACACTCACGTCAGC_GCTGACGTGAGAAGTCTGGACTGC", DimerMode::kAny, "GCAGTCCAGACACTCACGTCAGC",
                  "GCTGACGTGAGAAGTCTGGACTGC", kDefault, NtthalFigures{-522.428, -181900, -19868.9, 52.491091}},
        DimerCase{"Any_GCTAGCTTGCACGCA_GCGTGCAAGCTAGC", DimerMode::kAny, "GCTAGCTTGCACGCA", "GCGTGCAAGCTAGC", kDefault,
                  NtthalFigures{-335.632, -119400, -15303.9, 47.995815}},
        DimerCase{"Any_GCTAGCTTGCACGC_AGCGTGCAAGCTAGC", DimerMode::kAny, "GCTAGCTTGCACGC", "AGCGTGCAAGCTAGC", kDefault,
                  NtthalFigures{-329.132, -117200, -15119.8, 47.6877}},
        DimerCase{"Any_GCTAGCTTGCACGTA_AACGTGCAAGCTAGC", DimerMode::kAny, "GCTAGCTTGCACGTA", "AACGTGCAAGCTAGC",
                  kDefault, NtthalFigures{-316.532, -112400, -14227.7, 45.540101}},
        DimerCase{"Any_CCGGTTAACCGG_CCGGTTAACCGG", DimerMode::kAny, "CCGGTTAACCGG", "CCGGTTAACCGG", kDefault,
                  NtthalFigures{-262.327, -92800, -11439.4, 40.645478}},
        DimerCase{"Any_CNTTAANG_CATTAATG_Na32p8_dNTP0_100nM_60C_Loop10", DimerMode::kAny, "CNTTAANG", "CATTAATG",
                  Conditions(32.8, 0, 0, 100, 60, 10), NtthalFigures{-68.9727, -21300, 1678.26, -62.264357}},
        DimerCase{"Any_ACGTACGTAGCTAGCATGCA_TGCATGCTAGCTACGTACGT_Mg2", DimerMode::kAny, "ACGTACGTAGCTAGCATGCA",
                  "TGCATGCTAGCTACGTACGT", Conditions(50, 2, 0.8, 50, 37, 30),
                  NtthalFigures{-436.434, -157300, -21940.1, 59.692578}},
        DimerCase{"Any_ACGTACGTAGCTAGCATGCA_TGCATGCTAGCTACGTACGT_Mg0p5", DimerMode::kAny, "ACGTACGTAGCTAGCATGCA",
                  "TGCATGCTAGCTACGTACGT", Conditions(50, 0.5, 0.8, 50, 37, 30),
                  NtthalFigures{-445.446, -157300, -19144.9, 53.463968}},
        DimerCase{"Any_ACGTACGTAGCTAGCATGCA_TGCATGCTAGCTACGTACGT_1000nM", DimerMode::kAny, "ACGTACGTAGCTAGCATGCA",
                  "TGCATGCTAGCTACGTACGT", Conditions(50, 0, 0.8, 1000, 37, 30),
                  NtthalFigures{-445.446, -157300, -19144.9, 57.551744}},
        DimerCase{"Any_CAGTCGTGTTTAGGGCCGCA_AGGCTTCGCGCGGCCCTACC", DimerMode::kAny, "CAGTCGTGTTTAGGGCCGCA",
                  "AGGCTTCGCGCGGCCCTACC", kDefault, NtthalFigures{-215.719, -77600, -10694.6, 34.93128}},
        DimerCase{"End1_CAGTCGTGTTTAGGGCCGCA_AGGCTTCGCGCGGCCCTACC", DimerMode::kEnd1, "CAGTCGTGTTTAGGGCCGCA",
                  "AGGCTTCGCGCGGCCCTACC", kDefault, NtthalFigures{-184.612, -63300, -6042.63, 13.56853}},
        DimerCase{"End2_CAGTCGTGTTTAGGGCCGCA_AGGCTTCGCGCGGCCCTACC", DimerMode::kEnd2, "CAGTCGTGTTTAGGGCCGCA",
                  "AGGCTTCGCGCGGCCCTACC", kDefault, NtthalFigures{-256.599, -87700, -8115.78, 26.411467}},
        DimerCase{"Any_CAGTCGTGTTTAGGGCCGCA_AGGCTTCGCGCGGCCCTACC_60C", DimerMode::kAny, "CAGTCGTGTTTAGGGCCGCA",
                  "AGGCTTCGCGCGGCCCTACC", Conditions(50, 0, 0.8, 50, 60, 30),
                  NtthalFigures{-215.719, -77600, -5733.07, 34.93128}},
        DimerCase{"End1_CCCCTTTTGGGGAAAA_CCCCTTTTGGGGAAAA", DimerMode::kEnd1, "CCCCTTTTGGGGAAAA", "CCCCTTTTGGGGAAAA",
                  kDefault, NtthalFigures{-155.387, -49300, -1106.72, -15.774807}},
        DimerCase{"Any_GCAGTCCAGACGCGCGCAAAAGCGCGCCTCACGTCAGC_GCTGACGTGAGGCGCGCAGCGCGTCTGGACTGC_Loop5", DimerMode::kAny,
                  "GCAGTCCAGACGCGCGCAAAAGCGCGCCTCACGTCAGC", "GCTGACGTGAGGCGCGCAGCGCGTCTGGACTGC",
                  Conditions(50, 0, 0.8, 50, 37, 5), NtthalFigures{-756.917, -267000, -32242.2, 63.512432}},
        DimerCase{"Any_GCAGTCCAGACGCGCGCAAAAGCGCGCCTCACGTCAGC_GCTGACGTGAGGCGCGCAGCGCGTCTGGACTGC_Loop3", DimerMode::kAny,
                  "GCAGTCCAGACGCGCGCAAAAGCGCGCCTCACGTCAGC", "GCTGACGTGAGGCGCGCAGCGCGTCTGGACTGC",
                  Conditions(50, 0, 0.8, 50, 37, 3), NtthalFigures{-425.539, -154200, -22219.1, 60.83237}},
        DimerCase{"Any_AAAAAAAAAAAAAAAAAA_AAAAAAAAAAAA", DimerMode::kAny, "AAAAAAAAAAAAAAAAAA", "AAAAAAAAAAAA",
                  kDefault, std::nullopt}),
    testkit::ByName());

// Random strands with planted complementary stretches, so that something
// pairs in most of them.
std::pair<Strand, Strand> RandomPair(std::mt19937_64& random) {
  auto base = [&] { return "ACGT"[random() % 4]; };
  std::string a, b;
  const auto n1 = 8 + random() % 30, n2 = 8 + random() % 30;
  for (std::size_t i = 0; i < n1; ++i) a += base();
  for (std::size_t i = 0; i < n2; ++i) b += base();
  const std::size_t stretch = 4 + random() % 5, from = random() % (n1 - stretch + 1),
                    to = random() % (n2 - stretch + 1);
  for (std::size_t k = 0; k < stretch; ++k) {
    const char c = a[from + stretch - 1 - k];
    b[to + k] = c == 'A' ? 'T' : c == 'C' ? 'G' : c == 'G' ? 'C' : 'A';
  }
  return {ParseStrand(a).value(), ParseStrand(b).value()};
}

bool SameStructure(const Structure& x, const Structure& y) {
  if (x.found != y.found || x.pairCount != y.pairCount) return false;
  for (std::size_t c = 0; c < x.pairCount; ++c) {
    if (!(x.pairs[c] == y.pairs[c])) return false;
  }
  return x.tmC == y.tmC && x.dH == y.dH && x.dS == y.dS && x.dG == y.dG;
}

Structure Mirrored(Structure s) {
  std::swap(s.length1, s.length2);
  for (std::size_t c = 0; c < s.pairCount; ++c) std::swap(s.pairs[c].first, s.pairs[c].second);
  for (std::size_t c = 0; c < s.pairCount / 2u; ++c) std::swap(s.pairs[c], s.pairs[s.pairCount - 1u - c]);
  return s;
}

TEST(DimerModes, End1OfABIsEnd2OfBAAndAllModesAtOnceAreTheModesOneByOne) {
  std::mt19937_64 random(11);
  StructureWorkspace workspace;
  for (int i = 0; i < 2000; ++i) {
    const auto [a, b] = RandomPair(random);
    const DimerStructures all = FindDimers(a, b, kDefaultSetting, workspace);
    ASSERT_TRUE(SameStructure(all.any, FindDimer(a, b, DimerMode::kAny, kDefaultSetting, workspace)));
    ASSERT_TRUE(SameStructure(all.end1, FindDimer(a, b, DimerMode::kEnd1, kDefaultSetting, workspace)));
    ASSERT_TRUE(SameStructure(all.end2, FindDimer(a, b, DimerMode::kEnd2, kDefaultSetting, workspace)));
    ASSERT_TRUE(SameStructure(all.end1, Mirrored(FindDimer(b, a, DimerMode::kEnd2, kDefaultSetting, workspace))));
    if (all.end1.found) {
      ASSERT_EQ(all.end1.pairs[all.end1.pairCount - 1].first, a.size() - 1);
    }
    if (all.end2.found) {
      ASSERT_EQ(all.end2.pairs[0].second, b.size() - 1);
    }
  }
}

// A short strand and a long one (61 to 3000 nt) holding a complementary
// stretch of it: a primer and its template.
std::pair<Strand, Strand> RandomPrimerAndTemplate(std::mt19937_64& random) {
  const auto [a, b] = RandomPair(random);
  std::string target;
  const std::size_t length = 61 + random() % 2940, at = random() % (length - b.size() + 1);
  for (std::size_t i = 0; i < length; ++i) target += "ACGT"[random() % 4];
  target.replace(at, b.size(), StrandText(b));
  return {a, ParseStrand(target, kMaxTargetLength).value()};
}

TEST(LongTargets, End1OfABIsEnd2OfBAAndAllModesAtOnceAreTheModesOneByOneInBothOrders) {
  std::mt19937_64 random(14);
  StructureWorkspace workspace;
  for (long i = 0; i < std::max(10L, testkit::kRandomCases / 16000); ++i) {
    const auto [primer, target] = RandomPrimerAndTemplate(random);
    for (const auto& [a, b] : {std::pair{&primer, &target}, std::pair{&target, &primer}}) {
      const DimerStructures all = FindDimers(*a, *b, kDefaultSetting, workspace);
      ASSERT_TRUE(all.any.found);
      ASSERT_TRUE(SameStructure(all.any, FindDimer(*a, *b, DimerMode::kAny, kDefaultSetting, workspace)));
      ASSERT_TRUE(SameStructure(all.end1, FindDimer(*a, *b, DimerMode::kEnd1, kDefaultSetting, workspace)));
      ASSERT_TRUE(SameStructure(all.end2, FindDimer(*a, *b, DimerMode::kEnd2, kDefaultSetting, workspace)));
      ASSERT_TRUE(SameStructure(all.end1, Mirrored(FindDimer(*b, *a, DimerMode::kEnd2, kDefaultSetting, workspace))));
      ASSERT_EQ(all.any.length1, a->size());
      ASSERT_EQ(all.any.length2, b->size());
      if (all.end1.found) {
        ASSERT_EQ(all.end1.pairs[all.end1.pairCount - 1].first, a->size() - 1);
      }
      if (all.end2.found) {
        ASSERT_EQ(all.end2.pairs[0].second, b->size() - 1);
      }
    }
  }
}

// N pairs with nothing and, beside a helix's end, counts as no nucleotide:
// a strand with a run of N before it (or around it, for the any mode) forms
// the same dimers with the same figures, its pairs moved along. Padded past
// 60 nt, the strand is read by the search for long targets (either strand
// of the pair, rows of several words or many rows of one word), so this
// holds the long search to the short one bit for bit.
std::vector<std::uint8_t> Codes(const Strand& s) { return {s.codes().begin(), s.codes().end()}; }

Strand Padded(const Strand& s, std::size_t before, std::size_t after) {
  std::vector<std::uint8_t> codes(before, 4);
  const std::vector<std::uint8_t> own = Codes(s);
  codes.insert(codes.end(), own.begin(), own.end());
  codes.insert(codes.end(), after, 4);
  return Strand(codes);
}

bool SelfComplementaryText(const std::string& s) {
  std::string complement(s.rbegin(), s.rend());
  for (char& c : complement) c = c == 'A' ? 'T' : c == 'C' ? 'G' : c == 'G' ? 'C' : 'A';
  return complement == s;
}

// The structure of (a, b) with `shift` nucleotides more before b's.
Structure Shifted(Structure s, std::size_t shift, std::size_t length2) {
  s.length2 = static_cast<std::uint16_t>(length2);
  for (std::size_t c = 0; c < s.pairCount; ++c)
    s.pairs[c].second = static_cast<std::uint16_t>(s.pairs[c].second + shift);
  return s;
}

TEST(LongTargets, RunsOfNAroundAStrandChangeNothingButItsPositions) {
  std::mt19937_64 random(15);
  StructureWorkspace workspace;
  for (int i = 0; i < 300; ++i) {
    const auto [a, b] = RandomPair(random);
    if (SelfComplementaryText(StrandText(a)) && SelfComplementaryText(StrandText(b))) continue;
    const DimerStructures plain = FindDimers(a, b, kDefaultSetting, workspace);
    const std::size_t before = 61 + random() % 3000 - b.size(), after = random() % 200;
    const Strand front = Padded(b, before, 0), around = Padded(b, before, after);
    const DimerStructures padded = FindDimers(a, front, kDefaultSetting, workspace);
    ASSERT_TRUE(SameStructure(padded.any, Shifted(plain.any, before, front.size()))) << StrandText(a);
    ASSERT_TRUE(SameStructure(padded.end1, Shifted(plain.end1, before, front.size()))) << StrandText(a);
    ASSERT_TRUE(SameStructure(padded.end2, Shifted(plain.end2, before, front.size()))) << StrandText(a);
    const Structure any = FindDimer(a, around, DimerMode::kAny, kDefaultSetting, workspace);
    ASSERT_TRUE(SameStructure(any, Shifted(plain.any, before, around.size()))) << StrandText(a);
    // The other order: the long strand first.
    const Structure mirrored = FindDimer(front, a, DimerMode::kEnd2, kDefaultSetting, workspace);
    ASSERT_TRUE(SameStructure(Mirrored(mirrored), Shifted(plain.end1, before, front.size()))) << StrandText(a);
  }
}

// A strand that pairs with itself: a random pair end to end (cut to the
// longest strand), the second carrying a complementary stretch of the first.
Strand RandomSelfPairing(std::mt19937_64& random) {
  const auto [a, b] = RandomPair(random);
  return ParseStrand((StrandText(a) + StrandText(b)).substr(0, kMaxOligoLength)).value();
}

TEST(DimerModes, SelfDimersFromOneSearchAreTheDimersOfAStrandWithItself) {
  std::mt19937_64 random(13);
  StructureWorkspace workspace;
  for (const StructureConditions& c :
       {kDefault, Conditions(20, 3, 0.2, 500, 60, 0), Conditions(50, 0, 0.8, 5, 25, 7)}) {
    for (int i = 0; i < 700; ++i) {
      const Strand a = RandomSelfPairing(random);
      const StructureSetting setting = Prepare(Check(c).value());
      const DimerStructures self = FindSelfDimers(a, setting, workspace);
      const DimerStructures pair = FindDimers(a, a, setting, workspace);
      ASSERT_TRUE(SameStructure(self.any, pair.any)) << StrandText(a);
      ASSERT_TRUE(SameStructure(self.end1, pair.end1)) << StrandText(a);
      ASSERT_TRUE(SameStructure(self.end2, pair.end2)) << StrandText(a);
      ASSERT_EQ(self.end2.length1, a.size());
      ASSERT_EQ(self.end2.length2, a.size());
    }
  }
}

TEST(DimerModes, TemperatureChangesOnlyTheFreeEnergy) {
  std::mt19937_64 random(12);
  StructureWorkspace workspace;
  StructureConditions hot = kDefault;
  hot.solution.temperatureC = 72;
  for (int i = 0; i < 500; ++i) {
    const auto [a, b] = RandomPair(random);
    const Structure at37 = FindDimer(a, b, DimerMode::kAny, kDefaultSetting, workspace);
    Structure at72 = FindDimer(a, b, DimerMode::kAny, Prepare(Check(hot).value()), workspace);
    if (at37.found) {
      ASSERT_NEAR(at72.dG, (at37.dH * 1000 - (72 + 273.15) * at37.dS) / 1000, 1e-9);
    }
    at72.dG = at37.dG;
    ASSERT_TRUE(SameStructure(at37, at72));
  }
}

}  // namespace
}  // namespace tarsevo::thermo
