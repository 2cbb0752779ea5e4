// Degenerate oligos: the worst hairpin, self-dimers and dimers over the
// variants equal the worst found by brute force, each variant (pair)
// expanded from the text on its own and searched one mode at a time; the
// rule that says which structure is worse; the caps; and a plain oligo
// costing what a strand costs.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "random_oligos.h"
#include "testkit/random_cases.h"
#include "testkit/test_names.h"
#include "thermo/structure/variants.h"

namespace tarsevo::thermo {
namespace {

const StructureSetting& DefaultSetting() {
  static const StructureSetting setting = Prepare(Check(StructureConditions{}).value());
  return setting;
}

// Every variant of a text, in enumeration order: the strings spelt out
// letter by letter and sorted (A < C < G < T, the first position the most
// significant).
std::vector<std::string> Expanded(const std::string& text) {
  std::vector<std::string> out = testkit::IupacVariants(text);
  std::sort(out.begin(), out.end());
  return out;
}

// The rule, written out as a key: a Tm beats none, then the higher Tm; then
// a structure beats none, then the lower dG.
struct Rank {
  bool hasTm;
  double tm;
  bool found;
  double minusDg;
};
Rank RankOf(const Structure& s) { return {s.tmC.has_value(), s.tmC.value_or(0), s.found, s.found ? -s.dG : 0}; }
bool RanksAbove(const Rank& a, const Rank& b) {
  if (a.hasTm != b.hasTm) return a.hasTm;
  if (a.tm != b.tm) return a.tm > b.tm;
  if (a.found != b.found) return a.found;
  return a.minusDg > b.minusDg;
}

// The worst of candidates visited in enumeration order: the first of the
// highest rank.
struct Worst {
  std::optional<Structure> structure;
  VariantPair pair;
  void Offer(const Structure& s, VariantPair p) {
    if (!structure || RanksAbove(RankOf(s), RankOf(*structure))) {
      structure = s;
      pair = p;
    }
  }
};

::testing::AssertionResult Same(const Structure& a, const Structure& b) {
  bool same = a.found == b.found && a.tmC == b.tmC && a.dG == b.dG && a.dH == b.dH && a.dS == b.dS &&
              a.length1 == b.length1 && a.length2 == b.length2 && a.pairCount == b.pairCount;
  for (std::size_t c = 0; same && c < a.pairCount; ++c) same = a.pairs[c] == b.pairs[c];
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << StructureText(a) << " dG " << a.dG << " against " << StructureText(b)
                                       << " dG " << b.dG;
}

// A random oligo of 8 to 30 nt with up to three degenerate codes (N now and
// then), often with a stem or a complementary stretch planted, so that
// something forms.
std::string RandomDegenerate(std::mt19937_64& random, int maxCodes) {
  std::string s;
  const std::size_t length = 8 + random() % 23;
  for (std::size_t i = 0; i < length; ++i) s += "ACGT"[random() % 4];
  if (random() % 2 == 0) {
    const std::size_t stem = 3 + random() % 4;
    for (std::size_t k = 0; k < stem && stem * 2 + 3 <= length; ++k) {
      const char c = s[k];
      s[length - 1 - k] = c == 'A' ? 'T' : c == 'C' ? 'G' : c == 'G' ? 'C' : 'A';
    }
  }
  for (int k = static_cast<int>(random() % static_cast<unsigned>(maxCodes + 1)); k > 0; --k) {
    s[random() % length] = "RYSWKMBDHVN"[random() % 11];
  }
  return s;
}

// Optimised build: 500 oligos (or pairs) per test; sanitizer build: at
// least 20.
constexpr long kCases = std::max(20L, testkit::kRandomCases / 2000);

TEST(WorstVariants, HairpinIsTheWorstOfEveryVariantByBruteForce) {
  std::mt19937_64 random(51);
  StructureWorkspace workspace;
  long searched = 0;
  for (long i = 0; i < kCases; ++i) {
    const std::string text = RandomDegenerate(random, 3);
    const StrandVariants oligo = ParseVariants(text).value();
    const VariantHairpin worst = WorstHairpin(oligo, DefaultSetting(), workspace).value();
    const std::vector<std::string> variants = Expanded(text);
    ASSERT_EQ(oligo.count(), variants.size());
    Worst brute;
    for (std::size_t v = 0; v < variants.size(); ++v) {
      brute.Offer(FindHairpin(ParseStrand(variants[v]).value(), DefaultSetting(), workspace), {v, 0});
    }
    ASSERT_TRUE(Same(worst.hairpin, *brute.structure)) << text;
    ASSERT_EQ(worst.variant, brute.pair.variant1) << text;
    ASSERT_EQ(VariantText(oligo, worst.variant), variants[worst.variant]) << text;
    searched += static_cast<long>(variants.size());
  }
  std::cout << kCases << " degenerate oligos, " << searched << " variants searched one by one\n";
}

TEST(WorstVariants, DimersAreTheWorstOfEveryVariantPairByBruteForceInEachMode) {
  std::mt19937_64 random(52);
  StructureWorkspace workspace;
  long searched = 0;
  for (long i = 0; i < kCases; ++i) {
    const std::string text1 = RandomDegenerate(random, 2), text2 = RandomDegenerate(random, 2);
    const StrandVariants oligo1 = ParseVariants(text1).value(), oligo2 = ParseVariants(text2).value();
    const VariantDimers worst = WorstDimers(oligo1, oligo2, DefaultSetting(), workspace).value();
    const std::vector<std::string> variants1 = Expanded(text1), variants2 = Expanded(text2);
    Worst any, end1, end2;
    for (std::size_t v1 = 0; v1 < variants1.size(); ++v1) {
      for (std::size_t v2 = 0; v2 < variants2.size(); ++v2) {
        const Strand a = ParseStrand(variants1[v1]).value(), b = ParseStrand(variants2[v2]).value();
        any.Offer(FindDimer(a, b, DimerMode::kAny, DefaultSetting(), workspace), {v1, v2});
        end1.Offer(FindDimer(a, b, DimerMode::kEnd1, DefaultSetting(), workspace), {v1, v2});
        end2.Offer(FindDimer(a, b, DimerMode::kEnd2, DefaultSetting(), workspace), {v1, v2});
      }
    }
    const std::string what = text1 + " " + text2;
    ASSERT_TRUE(Same(worst.dimers.any, *any.structure)) << what;
    ASSERT_TRUE(Same(worst.dimers.end1, *end1.structure)) << what;
    ASSERT_TRUE(Same(worst.dimers.end2, *end2.structure)) << what;
    ASSERT_EQ(worst.any, any.pair) << what;
    ASSERT_EQ(worst.end1, end1.pair) << what;
    ASSERT_EQ(worst.end2, end2.pair) << what;
    searched += static_cast<long>(variants1.size() * variants2.size());
  }
  std::cout << kCases << " pairs of degenerate oligos, " << searched << " variant pairs searched in each mode\n";
}

// Any variant with any variant, itself included: any over the pairs
// v1 <= v2, end1 over every ordered pair, end2 its mirror image.
TEST(WorstVariants, SelfDimersAreTheWorstOfEveryPairOfVariantsByBruteForce) {
  std::mt19937_64 random(53);
  StructureWorkspace workspace;
  long searched = 0;
  for (long i = 0; i < kCases; ++i) {
    const std::string text = RandomDegenerate(random, 3);
    const StrandVariants oligo = ParseVariants(text).value();
    const VariantDimers worst = WorstSelfDimers(oligo, DefaultSetting(), workspace).value();
    const std::vector<std::string> variants = Expanded(text);
    Worst any, end1;
    for (std::size_t v1 = 0; v1 < variants.size(); ++v1) {
      for (std::size_t v2 = 0; v2 < variants.size(); ++v2) {
        const Strand a = ParseStrand(variants[v1]).value(), b = ParseStrand(variants[v2]).value();
        if (v1 <= v2) any.Offer(FindDimer(a, b, DimerMode::kAny, DefaultSetting(), workspace), {v1, v2});
        end1.Offer(FindDimer(a, b, DimerMode::kEnd1, DefaultSetting(), workspace), {v1, v2});
      }
    }
    ASSERT_TRUE(Same(worst.dimers.any, *any.structure)) << text;
    ASSERT_TRUE(Same(worst.dimers.end1, *end1.structure)) << text;
    ASSERT_TRUE(Same(worst.dimers.end2, SwappedStrands(*end1.structure))) << text;
    ASSERT_EQ(worst.any, any.pair) << text;
    ASSERT_EQ(worst.end1, end1.pair) << text;
    ASSERT_EQ(worst.end2, (VariantPair{end1.pair.variant2, end1.pair.variant1})) << text;
    searched += static_cast<long>(variants.size() * variants.size());
  }
  std::cout << kCases << " degenerate oligos with themselves, " << searched << " ordered variant pairs searched\n";
}

// A degenerate primer against a plain template of 61 to 1,000 nt that holds
// a site of one of its variants.
TEST(WorstVariants, APrimerAgainstItsTemplateIsTheWorstOfItsVariantsInBothOrders) {
  std::mt19937_64 random(54);
  StructureWorkspace workspace;
  for (long i = 0; i < std::max(4L, kCases / 20); ++i) {
    const std::string primer = RandomDegenerate(random, 2);
    const std::vector<std::string> variants = Expanded(primer);
    std::string target;
    for (std::size_t k = 61 + random() % 940; k > 0; --k) target += "ACGT"[random() % 4];
    std::string site(variants[random() % variants.size()]);
    std::reverse(site.begin(), site.end());
    for (char& c : site) c = c == 'A' ? 'T' : c == 'C' ? 'G' : c == 'G' ? 'C' : 'A';
    target.replace(random() % (target.size() - site.size()), site.size(), site);
    const StrandVariants oligo = ParseVariants(primer).value(), plain = ParseVariants(target, kMaxTargetLength).value();
    const VariantDimers forward = WorstDimers(oligo, plain, DefaultSetting(), workspace).value();
    const VariantDimers backward = WorstDimers(plain, oligo, DefaultSetting(), workspace).value();
    Worst any, end1, end2, backAny, backEnd1, backEnd2;
    for (std::size_t v = 0; v < variants.size(); ++v) {
      const Strand a = ParseStrand(variants[v]).value(), b = ParseStrand(target, kMaxTargetLength).value();
      any.Offer(FindDimer(a, b, DimerMode::kAny, DefaultSetting(), workspace), {v, 0});
      end1.Offer(FindDimer(a, b, DimerMode::kEnd1, DefaultSetting(), workspace), {v, 0});
      end2.Offer(FindDimer(a, b, DimerMode::kEnd2, DefaultSetting(), workspace), {v, 0});
      backAny.Offer(FindDimer(b, a, DimerMode::kAny, DefaultSetting(), workspace), {0, v});
      backEnd1.Offer(FindDimer(b, a, DimerMode::kEnd1, DefaultSetting(), workspace), {0, v});
      backEnd2.Offer(FindDimer(b, a, DimerMode::kEnd2, DefaultSetting(), workspace), {0, v});
    }
    ASSERT_TRUE(Same(forward.dimers.any, *any.structure)) << primer;
    ASSERT_TRUE(Same(forward.dimers.end1, *end1.structure)) << primer;
    ASSERT_TRUE(Same(forward.dimers.end2, *end2.structure)) << primer;
    ASSERT_TRUE(Same(backward.dimers.any, *backAny.structure)) << primer;
    ASSERT_TRUE(Same(backward.dimers.end1, *backEnd1.structure)) << primer;
    ASSERT_TRUE(Same(backward.dimers.end2, *backEnd2.structure)) << primer;
    ASSERT_EQ(forward.any, any.pair);
    ASSERT_EQ(backward.end2, backEnd2.pair);
  }
}

// Which structure is worse, by cases.
struct WorseCase {
  const char* name;
  std::optional<double> tmA;  // nullopt with foundA: a structure without a Tm
  double dgA;
  bool foundA;
  std::optional<double> tmB;
  double dgB;
  bool foundB;
  bool aWorse;
  bool bWorse;
};

class WorseRule : public ::testing::TestWithParam<WorseCase> {};

TEST_P(WorseRule, PutsATmFirstThenTheHigherTmThenTheLowerDg) {
  const WorseCase& c = GetParam();
  Structure a, b;
  a.found = c.foundA;
  a.tmC = c.tmA;
  a.dG = c.dgA;
  b.found = c.foundB;
  b.tmC = c.tmB;
  b.dG = c.dgB;
  EXPECT_EQ(Worse(a, b), c.aWorse);
  EXPECT_EQ(Worse(b, a), c.bWorse);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, WorseRule,
    ::testing::Values(WorseCase{"HigherTm", 30.0, -5, true, 20.0, -9, true, true, false},
                      WorseCase{"ATmOverNone", -40.0, -1, true, std::nullopt, -30, true, true, false},
                      WorseCase{"EqualTmLowerDg", 20.0, -6, true, 20.0, -5, true, true, false},
                      WorseCase{"NoTmLowerDg", std::nullopt, -3, true, std::nullopt, -1, true, true, false},
                      WorseCase{"AStructureOverNone", std::nullopt, 1, true, std::nullopt, 0, false, true, false},
                      WorseCase{"TieOfEqualFigures", 20.0, -5, true, 20.0, -5, true, false, false},
                      WorseCase{"TieOfNothing", std::nullopt, 0, false, std::nullopt, 0, false, false, false}),
    testkit::ByName());

// The caps: exactly kMaxVariantPairs searches per mode are made, one more is
// an error that says so.
struct CapCase {
  const char* name;
  const char* text1;
  const char* text2;  // "" for the oligo alone (hairpin and self-dimers)
  const char* error;  // "" where the search is made
};

class VariantCaps : public ::testing::TestWithParam<CapCase> {};

TEST_P(VariantCaps, AreExactAndSaySo) {
  const CapCase& c = GetParam();
  StructureWorkspace workspace;
  const StrandVariants oligo1 = ParseVariants(c.text1).value();
  std::string error;
  if (*c.text2 == 0) {
    const auto hairpin = WorstHairpin(oligo1, DefaultSetting(), workspace);
    const auto self = WorstSelfDimers(oligo1, DefaultSetting(), workspace);
    error = !hairpin.ok() ? hairpin.error().message : !self.ok() ? self.error().message : "";
    if (!error.empty()) {
      EXPECT_EQ(!hairpin.ok() ? hairpin.error().fault : self.error().fault, SequenceFault::kTooManyVariants);
    }
  } else {
    const auto dimers = WorstDimers(oligo1, ParseVariants(c.text2).value(), DefaultSetting(), workspace);
    if (!dimers.ok()) {
      error = dimers.error().message;
      EXPECT_EQ(dimers.error().fault, SequenceFault::kTooManyVariants);
    }
  }
  EXPECT_EQ(error, c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, VariantCaps,
    ::testing::Values(
        CapCase{"PairOf4096", "ACGTNNNACG", "TTNNNGCA", ""},
        CapCase{"PairOf4097OrMore", "ACGTNNNACG", "TTNNNGCAB",
                "the pair stands for 12288 pairs of variants (64 x 192): more than the 4096 checked one by one"},
        CapCase{"PairBeyondCounting", "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN", "ACGT",
                "the pair stands for over 10^19 pairs of variants (over 10^19 x 1): more than the 4096 checked one by "
                "one"},
        CapCase{"SelfOf81Variants", "ACGTBBBBACGT", "", ""},
        CapCase{"SelfOf96Variants", "ACGTNNBYACGT", "",
                "the oligo stands for 96 variants, 4656 pairs of them: more than the 4096 checked one by one"},
        CapCase{"HairpinOf16384Variants", "ACGTNNNNNNNACGT", "",
                "the oligo stands for 16384 variants: more than the 4096 checked one by one"}),
    testkit::ByName());

TEST(WorstVariants, APlainOligoIsItsStrandAndTakesNoMemory) {
  std::mt19937_64 random(55);
  StructureWorkspace workspace;
  std::vector<std::string> texts;
  for (int i = 0; i < 40; ++i) texts.push_back(RandomDegenerate(random, 0));
  const long before = testkit::AllocationCount();
  for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
    const auto a = ParseVariants(texts[i]), b = ParseVariants(texts[i + 1]);
    ASSERT_TRUE(a.ok() && b.ok() && a.value().plain());
    const VariantDimers dimers = WorstDimers(a.value(), b.value(), DefaultSetting(), workspace).value();
    const DimerStructures plain = FindDimers(a.value().first(), b.value().first(), DefaultSetting(), workspace);
    ASSERT_TRUE(Same(dimers.dimers.any, plain.any));
    ASSERT_TRUE(Same(dimers.dimers.end1, plain.end1));
    ASSERT_TRUE(Same(dimers.dimers.end2, plain.end2));
    const VariantDimers self = WorstSelfDimers(a.value(), DefaultSetting(), workspace).value();
    ASSERT_TRUE(Same(self.dimers.end1, FindSelfDimers(a.value().first(), DefaultSetting(), workspace).end1));
    ASSERT_TRUE(Same(WorstHairpin(a.value(), DefaultSetting(), workspace).value().hairpin,
                     FindHairpin(a.value().first(), DefaultSetting(), workspace)));
  }
  EXPECT_EQ(testkit::AllocationCount(), before);
}

}  // namespace
}  // namespace tarsevo::thermo
