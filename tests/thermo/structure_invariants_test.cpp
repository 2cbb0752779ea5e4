// What holds for every input: finite figures, pairs that can form and nest,
// the modes' constraints, texts of the right length, and no allocation once
// a workspace exists. Random strands of any length with N among the bases,
// under random conditions across the whole range CheckConditions takes.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "allocation_count.h"
#include "testkit/random_cases.h"
#include "thermo/structure/dimer.h"
#include "thermo/structure/hairpin.h"

namespace tarsevo::thermo {
namespace {

constexpr long kCases = testkit::kRandomCases / 100;

bool Complementary(char x, char y) {
  const std::string pair{x, y};
  return pair == "AT" || pair == "TA" || pair == "CG" || pair == "GC";
}

std::string RandomSequence(std::mt19937_64& random, std::size_t length) {
  std::string s;
  for (std::size_t i = 0; i < length; ++i) s += random() % 20 == 0 ? 'N' : "ACGT"[random() % 4];
  return s;
}

StructureConditions RandomConditions(std::mt19937_64& random) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  StructureConditions c;
  // Across the whole ranges (thermo/solution.h): ions 1e-6 to 5000 mM,
  // strands 1e-6 to 1e6 nM.
  const auto ion = [&] { return std::pow(10.0, -6 + 9.69 * unit(random)); };
  c.solution.sodiumMm = ion();
  c.solution.magnesiumMm = random() % 2 ? 0.0 : ion();
  c.solution.dntpMm = random() % 2 ? 0.8 : ion();
  c.solution.strandNm = std::pow(10.0, -6 + 12 * unit(random));
  c.solution.temperatureC = -273.0 + 1273.0 * unit(random);
  c.maxLoop = static_cast<int>(random() % (kMaxLoopLimit + 1));
  return c;
}

::testing::AssertionResult Valid(const Structure& s, const std::string& a, const std::string& b) {
  const bool hairpin = b.empty();
  if (!std::isfinite(s.tmC) || !std::isfinite(s.dG) || !std::isfinite(s.dH) || !std::isfinite(s.dS)) {
    return ::testing::AssertionFailure() << "figure not finite";
  }
  if (!s.found) {
    if (s.pairCount != 0 || s.tmC != 0 || s.dG != 0 || s.dH != 0 || s.dS != 0) {
      return ::testing::AssertionFailure() << "figures without a structure";
    }
    return ::testing::AssertionSuccess();
  }
  if (s.pairCount == 0) return ::testing::AssertionFailure() << "a structure without pairs";
  for (std::size_t c = 0; c < s.pairCount; ++c) {
    const BasePair p = s.pairs[c];
    const std::string& other = hairpin ? a : b;
    if (p.first >= a.size() || p.second >= other.size()) return ::testing::AssertionFailure() << "pair out of range";
    if (!Complementary(a[p.first], other[p.second])) return ::testing::AssertionFailure() << "pair cannot form";
    if (hairpin && p.second - p.first < 4) return ::testing::AssertionFailure() << "hairpin loop under 3";
    for (std::size_t d = 0; d < c; ++d) {
      const BasePair q = s.pairs[d];  // an earlier pair
      const bool fits = hairpin ? q.first < p.first && (p.second < q.second || p.first > q.second)
                                : q.first < p.first && q.second > p.second;
      if (!fits) return ::testing::AssertionFailure() << "pairs out of order or crossing";
    }
  }
  const std::string text = StructureText(s);
  if (text.size() != (hairpin ? a.size() : a.size() + 1 + b.size())) {
    return ::testing::AssertionFailure() << "text of the wrong length";
  }
  return ::testing::AssertionSuccess();
}

TEST(StructureInvariants, HoldForAnyStrandsUnderAnyConditions) {
  std::mt19937_64 random(31);
  StructureWorkspace workspace;
  for (long i = 0; i < kCases; ++i) {
    const std::string a = RandomSequence(random, 1 + random() % kMaxStrandLength);
    const std::string b = random() % 4 == 0 ? a : RandomSequence(random, 1 + random() % kMaxStrandLength);
    const StructureConditions c = RandomConditions(random);
    const Strand sa = ParseStrand(a), sb = ParseStrand(b);
    const DimerStructures d = FindDimers(sa, sb, c, workspace);
    ASSERT_TRUE(Valid(d.any, a, b)) << a << " " << b;
    ASSERT_TRUE(Valid(d.end1, a, b)) << a << " " << b;
    ASSERT_TRUE(Valid(d.end2, a, b)) << a << " " << b;
    if (d.end1.found) {
      ASSERT_EQ(d.end1.pairs[d.end1.pairCount - 1].first, a.size() - 1);
    }
    if (d.end2.found) {
      ASSERT_EQ(d.end2.pairs[0].second, b.size() - 1);
    }
    ASSERT_TRUE(Valid(FindHairpin(sa, c, workspace), a, "")) << a;
  }
}

TEST(StructureInvariants, AWorkspaceServesPairAfterPairWithoutAllocating) {
  std::mt19937_64 random(32);
  StructureWorkspace workspace;
  StructureConditions conditions;
  std::vector<Strand> strands;
  for (int i = 0; i < 50; ++i) strands.push_back(ParseStrand(RandomSequence(random, 15 + random() % 46)));
  const long before = testkit::AllocationCount();
  double sink = 0;
  for (std::size_t i = 0; i + 1 < strands.size(); ++i) {
    const DimerStructures d = FindDimers(strands[i], strands[i + 1], conditions, workspace);
    sink += d.any.dG + d.end1.dG + d.end2.dG + FindHairpin(strands[i], conditions, workspace).dG;
  }
  EXPECT_EQ(testkit::AllocationCount(), before);
  EXPECT_TRUE(std::isfinite(sink));
}

}  // namespace
}  // namespace tarsevo::thermo
