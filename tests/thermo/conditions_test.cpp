// The conditions' check: each fault names its option; valid conditions
// prepare; Prepare refuses invalid ones with the same message.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "thermo/prepared_conditions.h"

namespace tarsevo::thermo {
namespace {

struct FaultRow {
  const char* name;
  std::function<void(Conditions&)> change;
  const char* option;
  const char* message;
};

class ConditionsFault : public ::testing::TestWithParam<FaultRow> {};

TEST_P(ConditionsFault, NamesTheOption) {
  Conditions c;
  GetParam().change(c);
  const auto fault = Validate(c);
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->option, GetParam().option);
  EXPECT_EQ(fault->message, GetParam().message);
  EXPECT_THROW(Prepare(c), std::invalid_argument);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Rows, ConditionsFault,
    ::testing::Values(
        FaultRow{"NegativeNa", [](Conditions& c) { c.naMm = -5; }, "--na", "--na must not be negative (it is -5)"},
        FaultRow{"NaNK", [](Conditions& c) { c.kMm = kNaN; }, "--k", "--k must be a finite number"},
        FaultRow{"InfiniteTris", [](Conditions& c) { c.trisMm = kInf; }, "--tris", "--tris must be a finite number"},
        FaultRow{"NegativeMg", [](Conditions& c) { c.mgMm = -0.5; }, "--mg", "--mg must not be negative (it is -0.5)"},
        FaultRow{"NegativeDntp", [](Conditions& c) { c.dntpMm = -1e-9; }, "--dntp",
                 "--dntp must not be negative (it is -1e-09)"},
        FaultRow{"ZeroStrands", [](Conditions& c) { c.strandNm = 0; }, "--dna", "--dna must be more than 0 (it is 0)"},
        FaultRow{"NegativeStrands", [](Conditions& c) { c.strandNm = -50; }, "--dna",
                 "--dna must not be negative (it is -50)"},
        FaultRow{"DmsoOver100", [](Conditions& c) { c.dmsoPercent = 120; }, "--dmso",
                 "--dmso must be at most 100 % (it is 120)"},
        FaultRow{"NegativeFactor", [](Conditions& c) { c.dmsoFactor = -0.6; }, "--dmso-factor",
                 "--dmso-factor must not be negative (it is -0.6)"},
        FaultRow{"NegativeFormamide", [](Conditions& c) { c.formamidePercent = -1; }, "--formamide",
                 "--formamide must not be negative (it is -1)"},
        FaultRow{"OverflowingSum", [](Conditions& c) { c.naMm = c.kMm = 1.7e308; }, "--na",
                 "--na together with --k and --tris exceeds the range of numbers"},
        FaultRow{"NoMonovalentIons",
                 [](Conditions& c) {
                   c.naMm = 0;
                   c.mgMm = 1;
                   c.dntpMm = 1;
                 },
                 "--salt",
                 "--salt santalucia1998 needs monovalent cations: --na, --k and --tris are 0 and --mg does not "
                 "exceed --dntp"},
        FaultRow{"NoIonsAtAll",
                 [](Conditions& c) {
                   c.salt = SaltModel::kOwczarzy2008;
                   c.naMm = 0;
                 },
                 "--salt", "--salt owczarzy2008 needs cations: --na, --k, --tris and --mg are all 0"},
        FaultRow{"SelfComplementaryHybrid",
                 [](Conditions& c) {
                   c.table = NnTable::kSugimoto1995;
                   c.self = SelfComplementarity::kYes;
                 },
                 "--self",
                 "--self yes is not possible with sugimoto1995: an RNA/DNA hybrid is never self-complementary"}),
    [](const ::testing::TestParamInfo<FaultRow>& row) { return std::string(row.param.name); });

TEST(Conditions, ZeroIonsAreFineWhereNoLogarithmTakesThem) {
  Conditions c;
  c.salt = SaltModel::kNone;
  c.naMm = 0;
  EXPECT_FALSE(Validate(c));
  c.salt = SaltModel::kOwczarzy2008;
  c.mgMm = 2;  // Mg2+ alone
  EXPECT_FALSE(Validate(c));
  c.salt = SaltModel::kSchildkraut;
  c.dntpMm = 0.5;  // Mg2+ beyond the dNTPs counts as monovalent
  EXPECT_FALSE(Validate(c));
  EXPECT_FALSE(Validate(Conditions{}));
}

// The free Mg2+ solves its binding equilibrium with the dNTPs.
TEST(Conditions, FreeMagnesiumSolvesTheEquilibrium) {
  for (const auto& [mg, dntp] : {std::pair{0.0015, 0.0006}, std::pair{0.003, 0.0}, std::pair{0.001, 0.01},
                                 std::pair{1e-9, 0.002}, std::pair{0.05, 0.05}}) {
    const double free = FreeMagnesium(mg, dntp);
    const double bound = mg - free;
    EXPECT_GE(free, 0);
    EXPECT_NEAR(bound, 3e4 * free * (dntp - bound), 1e-12 + 1e-9 * mg) << mg << " " << dntp;
  }
  EXPECT_EQ(FreeMagnesium(0, 0.001), 0);
}

}  // namespace
}  // namespace tarsevo::thermo
