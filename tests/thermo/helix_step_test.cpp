// The term between two successive pairs of a helix: each kind of step adds
// the tables' terms its contract names, in that order, and is not formed
// where the model forms none.
#include <gtest/gtest.h>

#include <string_view>

#include "thermo/structure/detail/helix_step.h"

namespace tarsevo::thermo::detail {
namespace {

// A step as the contract writes it: "A(CA)G" over "T(AAC)C", the loop's
// nucleotides in parentheses (none for a stack: "AC" over "TG").
HelixStep Step(std::string_view top, std::string_view bottom) {
  auto inner = [](std::string_view side) {
    return side.size() == 2 ? std::string_view{} : side.substr(2, side.size() - 4);
  };
  const std::string_view loop1 = inner(top), loop2 = inner(bottom);
  HelixStep s{};
  s.p = NucleotideCode(top.front());
  s.u = NucleotideCode(top.back());
  s.x = loop1.empty() ? s.u : NucleotideCode(loop1.front());
  s.xLast = loop1.empty() ? s.p : NucleotideCode(loop1.back());
  s.q = NucleotideCode(bottom.front());
  s.v = NucleotideCode(bottom.back());
  s.y = loop2.empty() ? s.v : NucleotideCode(loop2.front());
  s.yLast = loop2.empty() ? s.q : NucleotideCode(loop2.back());
  s.d1 = static_cast<int>(loop1.size());
  s.d2 = static_cast<int>(loop2.size());
  return s;
}

void ExpectSame(Energy actual, Energy expected) {
  EXPECT_EQ(actual.dH, expected.dH);
  EXPECT_EQ(actual.dS, expected.dS);
}

TEST(HelixStep, StackIsThe1998Stack) {
  // SantaLucia 1998, Table 2: AC/TG (= GT/CA) -8.4 kcal/mol, -22.4 cal/(K mol).
  ExpectSame(StepEnergy(Tables(), Step("AC", "TG")), {-8400.0, -22.4});
  ExpectSame(StepEnergy(Tables(), Step("AG", "TC")), {-7800.0, -21.0});
}

TEST(HelixStep, SingleMismatchIsItsTwoStacks) {
  const EnergyTables& t = Tables();
  ExpectSame(StepEnergy(t, Step("A(C)G", "T(A)C")), t.stack[kA][kC][kT][kA] + t.stack[kC][kG][kA][kC]);
  ExpectSame(StepEnergy(t, Step("G(T)C", "C(G)G")), t.stack[kG][kT][kC][kG] + t.stack[kT][kC][kG][kG]);
}

TEST(HelixStep, BulgeOfOneIsTheStackAcrossItAndItsLength) {
  // The stack AG/TC and the one-nucleotide bulge, -12.89 cal/(K mol).
  ExpectSame(StepEnergy(Tables(), Step("A(C)G", "T()C")), {-7800.0, -21.0 + -12.89});
  ExpectSame(StepEnergy(Tables(), Step("A()G", "T(C)C")), {-7800.0, -21.0 + -12.89});
}

TEST(HelixStep, LongerBulgeIsItsLengthAndAnATPenaltyPerClosingATPair) {
  const EnergyTables& t = Tables();
  ExpectSame(StepEnergy(t, Step("G(CCC)G", "C()C")), Entropy(t.bulgeLoop[3]));
  ExpectSame(StepEnergy(t, Step("A(CCC)G", "T()C")), Entropy(t.bulgeLoop[3]) + t.terminalAt);
  ExpectSame(StepEnergy(t, Step("A()T", "T(CCCCC)A")), Entropy(t.bulgeLoop[5]) + t.terminalAt + t.terminalAt);
}

TEST(HelixStep, InternalLoopIsItsMismatchesItsLengthAndItsAsymmetry) {
  const EnergyTables& t = Tables();
  ExpectSame(StepEnergy(t, Step("A(CA)G", "T(AAC)C")), t.terminal[kA][kC][kT][kA] + t.terminal[kC][kC][kG][kA] +
                                                           Entropy(t.internalLoop[5]) + Entropy(-300.0 / 310.15));
  ExpectSame(StepEnergy(t, Step("G(TT)C", "C(TT)G")),
             t.terminal[kG][kT][kC][kT] + t.terminal[kG][kT][kC][kT] + Entropy(t.internalLoop[4]) + Entropy(0.0));
}

TEST(HelixStep, AsymmetryIsThreeHundredCaloriesPerNucleotideAsEntropy) {
  EXPECT_EQ(AsymmetryEntropy(2, 2), 0.0);
  EXPECT_EQ(AsymmetryEntropy(1, 3), -600.0 / 310.15);
  EXPECT_EQ(AsymmetryEntropy(3, 1), -600.0 / 310.15);
  EXPECT_EQ(AsymmetryEntropy(1, 29), -8400.0 / 310.15);
}

// Rows named by the step: what the model does not form.
TEST(HelixStep, NotFormed) {
  for (const auto& [top, bottom] : {
           std::pair{"A(C)G", "T(G)C"},      // a "mismatch" that pairs
           std::pair{"A(N)G", "T(A)C"},      // N: no stack is tabulated
           std::pair{"A(CA)G", "T(GAC)C"},   // the loop's first nucleotides pair
           std::pair{"A(CA)G", "T(AAT)C"},   // its last ones pair
           std::pair{"A(CAG)G", "T(CAC)C"},  // so do they here, 3x3
       }) {
    EXPECT_EQ(StepEnergy(Tables(), Step(top, bottom)).dH, kNotFormed) << top << " over " << bottom;
  }
}

}  // namespace
}  // namespace tarsevo::thermo::detail
