// Conditions: the sodium equivalent and the ranges CheckConditions takes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "testkit/test_names.h"
#include "thermo/structure/structure_conditions.h"

namespace tarsevo::thermo {
namespace {

struct SodiumCase {
  const char* name;
  double na, mg, dntp, expected;
};

class SodiumEquivalent : public ::testing::TestWithParam<SodiumCase> {};

TEST_P(SodiumEquivalent, CountsMagnesiumOnlyAboveTheDntps) {
  const SodiumCase& c = GetParam();
  StructureConditions conditions;
  conditions.sodiumMm = c.na;
  conditions.magnesiumMm = c.mg;
  conditions.dntpMm = c.dntp;
  EXPECT_NEAR(SodiumEquivalentMm(conditions), c.expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Mixtures, SodiumEquivalent,
                         ::testing::Values(SodiumCase{"Na50", 50, 0, 0.8, 50},
                                           SodiumCase{"Na50_Mg2_dNTP0p8", 50, 2, 0.8, 50 + 120 * std::sqrt(1.2)},
                                           SodiumCase{"Na50_Mg0p5_dNTP0p8", 50, 0.5, 0.8, 50},
                                           SodiumCase{"Na50_Mg0p8_dNTP0p8", 50, 0.8, 0.8, 50},
                                           SodiumCase{"Na0_Mg3_dNTP1", 0, 3, 1, 120 * std::sqrt(2.0)}),
                         testkit::ByName());

struct RangeCase {
  const char* name;
  StructureConditions conditions;
  const char* error;  // nullptr where the conditions are taken
};

StructureConditions With(void (*change)(StructureConditions&)) {
  StructureConditions c;
  change(c);
  return c;
}

class ConditionRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ConditionRanges, RefusesWhatNoSolutionOrSearchHasNamingTheFigure) {
  const RangeCase& c = GetParam();
  if (c.error == nullptr) {
    EXPECT_NO_THROW(CheckConditions(c.conditions));
    return;
  }
  try {
    CheckConditions(c.conditions);
    FAIL() << "accepted";
  } catch (const StructureError& e) {
    EXPECT_EQ(e.kind(), StructureErrorKind::kInvalidConditions);
    EXPECT_EQ(std::string(e.what()), c.error);
  }
}

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Figures, ConditionRanges,
    ::testing::Values(
        RangeCase{"Defaults", {}, nullptr},
        RangeCase{"MagnesiumOnly", With([](StructureConditions& c) { c.sodiumMm = 0, c.magnesiumMm = 2; }), nullptr},
        RangeCase{"MaxLoop0", With([](StructureConditions& c) { c.maxLoop = 0; }), nullptr},
        RangeCase{"Minus273", With([](StructureConditions& c) { c.temperatureC = -273; }), nullptr},
        RangeCase{"NoSalt", With([](StructureConditions& c) { c.sodiumMm = 0; }),
                  "no Na+ or Mg2+: the salt correction needs some"},
        RangeCase{"MagnesiumAllBound", With([](StructureConditions& c) { c.sodiumMm = 0, c.magnesiumMm = 0.5; }),
                  "no Na+ or Mg2+: the salt correction needs some"},
        RangeCase{"NegativeSodium", With([](StructureConditions& c) { c.sodiumMm = -1; }),
                  "Na+ -1 mM is outside 0 to 1e6 mM"},
        RangeCase{"NanMagnesium", With([](StructureConditions& c) { c.magnesiumMm = kNan; }),
                  "Mg2+ nan mM is outside 0 to 1e6 mM"},
        RangeCase{"HugeDntp", With([](StructureConditions& c) { c.dntpMm = 2e6; }),
                  "dNTP 2e+06 mM is outside 0 to 1e6 mM"},
        RangeCase{"NoStrand", With([](StructureConditions& c) { c.strandNm = 0; }),
                  "strand concentration 0 nM is outside (0, 1e9] nM"},
        RangeCase{"InfiniteStrand", With([](StructureConditions& c) { c.strandNm = kInf; }),
                  "strand concentration inf nM is outside (0, 1e9] nM"},
        RangeCase{"AbsoluteZero", With([](StructureConditions& c) { c.temperatureC = -273.15; }),
                  "temperature -273.15 degC is outside (-273.15, 1000] degC"},
        RangeCase{"MaxLoop31", With([](StructureConditions& c) { c.maxLoop = 31; }), "maxloop 31 is outside 0 to 30"},
        RangeCase{"MaxLoopNegative", With([](StructureConditions& c) { c.maxLoop = -1; }),
                  "maxloop -1 is outside 0 to 30"}),
    testkit::ByName());

}  // namespace
}  // namespace tarsevo::thermo
