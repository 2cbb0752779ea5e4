// No figure physics forbids: a structure that cannot melt (dH >= 0, or a
// denominator dS + R ln(C/4) >= 0) has no Tm, where ntthal prints one below
// absolute zero; and the rule that picks the mode a pair is judged by.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "ntthal_figures.h"
#include "testkit/test_names.h"
#include "thermo/structure/dimer.h"

namespace tarsevo::thermo {
namespace {

using testkit::HalfLastDigit;
using testkit::NtthalFigures;

struct MeltingCase {
  const char* name;
  double dH;  // cal/mol
  double denominator;
  std::optional<double> tm;  // degC
};

class MeltingTemperatures : public ::testing::TestWithParam<MeltingCase> {};

TEST_P(MeltingTemperatures, ExistOnlyWhereTheStructureCanMelt) {
  const MeltingCase& c = GetParam();
  const std::optional<double> tm = MeltingTemperature(c.dH, c.denominator);
  ASSERT_EQ(tm.has_value(), c.tm.has_value());
  if (c.tm) {
    EXPECT_NEAR(*tm, *c.tm, 1e-9);
  }
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(Quotients, MeltingTemperatures,
                         ::testing::Values(MeltingCase{"Stable", -77600, -215.719 - 36.14,
                                                       -77600 / (-215.719 - 36.14) - 273.15},
                                           MeltingCase{"PositiveEnthalpy", 3500, -29.66, std::nullopt},
                                           MeltingCase{"ZeroEnthalpy", 0, -29.66, std::nullopt},
                                           MeltingCase{"PositiveDenominator", -5000, 1.2, std::nullopt},
                                           MeltingCase{"ZeroDenominator", -5000, 0, std::nullopt},
                                           MeltingCase{"BothPositive", 5000, 12.0, std::nullopt},
                                           MeltingCase{"QuotientOfZeroKelvin", -1e-320, -1e300, std::nullopt},
                                           MeltingCase{"InfiniteDenominator", -5000, -kInfinity, std::nullopt},
                                           MeltingCase{"InfiniteQuotient", -5000, -1e-320, std::nullopt},
                                           MeltingCase{"NotANumber", std::nan(""), -20, std::nullopt},
                                           MeltingCase{"JustAboveAbsoluteZero", -1, -1.0 / 0.5, 0.5 - 273.15}),
                         testkit::ByName());

// Structures ntthal reports with dH >= 0 and a Tm below absolute zero,
// under default conditions: the same dS, dH and dG here, and no Tm.
struct CannotMeltCase {
  const char* name;
  DimerMode mode;
  const char* strand1;
  const char* strand2;
  NtthalFigures ntthal;
};

class StructuresThatCannotMelt : public ::testing::TestWithParam<CannotMeltCase> {};

TEST_P(StructuresThatCannotMelt, HaveNtthalsEnergiesAndNoTm) {
  const CannotMeltCase& c = GetParam();
  StructureWorkspace workspace;
  const StructureSetting setting = Prepare(Check(StructureConditions{}).value());
  const Structure s =
      FindDimer(ParseStrand(c.strand1).value(), ParseStrand(c.strand2).value(), c.mode, setting, workspace);
  ASSERT_TRUE(s.found);
  EXPECT_FALSE(s.tmC.has_value()) << *s.tmC;
  EXPECT_NEAR(s.dH * 1000, c.ntthal.dH, 1e-6);
  EXPECT_NEAR(s.dS, c.ntthal.dS, HalfLastDigit(c.ntthal.dS));
  EXPECT_NEAR(s.dG * 1000, c.ntthal.dG, HalfLastDigit(c.ntthal.dG));
  EXPECT_LE(c.ntthal.tm, -273.15);
}

INSTANTIATE_TEST_SUITE_P(Ntthal, StructuresThatCannotMelt,
                         ::testing::Values(CannotMeltCase{"End1_ACGTACGTTT_GGCATTCAGGTCACTTGA",
                                                          DimerMode::kEnd1,
                                                          "ACGTACGTTT",
                                                          "GGCATTCAGGTCACTTGA",
                                                          {6.5, 3500, 1484.02, -391.146}},
                                           CannotMeltCase{"End2_ACGTACGTTT_GGCATTCAGGTCACTTGA",
                                                          DimerMode::kEnd2,
                                                          "ACGTACGTTT",
                                                          "GGCATTCAGGTCACTTGA",
                                                          {6.5, 3500, 1484.02, -391.146}},
                                           CannotMeltCase{"End1_CGACCATGTAGCGTCCCTT_itself",
                                                          DimerMode::kEnd1,
                                                          "CGACCATGTAGCGTCCCTT",
                                                          "CGACCATGTAGCGTCCCTT",
                                                          {4.8, 2600, 1111.28, -356.052}}),
                         testkit::ByName());

// The mode a pair is judged by, from each mode's Tm (nullopt: a structure
// without a Tm; "none": no structure).
struct HighestCase {
  const char* name;
  std::optional<std::optional<double>> any, end1, end2;  // outer nullopt: none forms
  const char* highest;                                   // "any", "end1", "end2" or "none"
};

Structure With(const std::optional<std::optional<double>>& tm) {
  Structure s;
  if (!tm) return s;
  s.found = true;
  s.tmC = *tm;
  return s;
}

class HighestMode : public ::testing::TestWithParam<HighestCase> {};

TEST_P(HighestMode, IsTheHighestTmWithATmBeforeNone) {
  const HighestCase& c = GetParam();
  const DimerStructures d{With(c.any), With(c.end1), With(c.end2)};
  const Structure* highest = HighestTm(d);
  const std::string which = highest == nullptr   ? "none"
                            : highest == &d.any  ? "any"
                            : highest == &d.end1 ? "end1"
                                                 : "end2";
  EXPECT_EQ(which, c.highest);
}

using Tm = std::optional<double>;
INSTANTIATE_TEST_SUITE_P(Modes, HighestMode,
                         ::testing::Values(HighestCase{"AnyHighest", Tm(34.93), Tm(13.57), Tm(26.41), "any"},
                                           HighestCase{"End2Highest", Tm(20.0), Tm(20.0), Tm(25.0), "end2"},
                                           HighestCase{"TieGoesToAny", Tm(20.0), Tm(20.0), Tm(20.0), "any"},
                                           HighestCase{"TieOfEndsGoesToEnd1", Tm(10.0), Tm(20.0), Tm(20.0), "end1"},
                                           HighestCase{"OnlyEnd2HasATm", Tm(), Tm(), Tm(-40.2), "end2"},
                                           HighestCase{"ATmBeatsNoTm", Tm(), Tm(-200.0), Tm(), "end1"},
                                           HighestCase{"NoTmAnywhere", Tm(), Tm(), std::nullopt, "any"},
                                           HighestCase{"NothingForms", std::nullopt, std::nullopt, std::nullopt,
                                                       "none"}),
                         testkit::ByName());

}  // namespace
}  // namespace tarsevo::thermo
