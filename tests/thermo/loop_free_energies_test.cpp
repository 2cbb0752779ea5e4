// Loop entropies: the paper's free energies turned into the entropies ntthal
// uses, checked against the values found by running ntthal on duplexes and
// hairpins with one loop of each length (the residue of dS once the stacks,
// mismatches and salt correction are taken off).
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "thermo/structure/loop_free_energies.h"
#include "testkit/test_names.h"

namespace tarsevo::thermo {
namespace {

// ntthal's entropies, cal/(K mol), for lengths 1 to 30 (0 where the kind
// has none: an internal loop of one or two is a mismatch, a hairpin loop needs
// three).
constexpr std::array<double, 30> kBulge = {-12.89, -9.35,  -9.99,  -10.31, -10.64, -11.28, -11.92, -12.57,
                                           -13.21, -13.86, -14.32, -14.50, -14.89, -15.47, -15.81, -16.12,
                                           -16.41, -16.76, -17.02, -17.08, -17.32, -17.55, -17.76, -17.97,
                                           -18.05, -18.24, -18.42, -18.60, -18.77, -19.02};
constexpr std::array<double, 30> kInternal = {0,      0,      -10.31, -11.60, -12.89, -14.18, -14.83, -15.47,
                                              -15.79, -15.79, -16.26, -16.76, -17.15, -17.41, -17.74, -18.05,
                                              -18.34, -18.70, -18.96, -19.02, -19.25, -19.48, -19.70, -19.90,
                                              -20.31, -20.50, -20.68, -20.86, -21.03, -21.28};
constexpr std::array<double, 30> kHairpin = {0,      0,      -11.28, -11.28, -10.64, -12.89, -13.54, -13.86,
                                             -14.50, -14.83, -15.29, -16.12, -16.50, -16.44, -16.77, -17.08,
                                             -17.38, -17.73, -17.99, -18.37, -18.61, -18.84, -19.05, -19.26,
                                             -19.66, -19.85, -20.04, -20.21, -20.38, -20.31};

struct KindCase {
  const char* name;
  LoopKind kind;
  const std::array<double, 30>* expected;
};

class LoopEntropies : public ::testing::TestWithParam<KindCase> {};

TEST_P(LoopEntropies, MatchNtthalForEveryLength) {
  const KindCase& c = GetParam();
  for (int length = 1; length <= 30; ++length) {
    EXPECT_NEAR(LoopEntropy(c.kind, length), (*c.expected)[static_cast<std::size_t>(length - 1)], 1e-9)
        << "length " << length;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, LoopEntropies,
                         ::testing::Values(KindCase{"Bulge", LoopKind::kBulge, &kBulge},
                                           KindCase{"Internal", LoopKind::kInternal, &kInternal},
                                           KindCase{"Hairpin", LoopKind::kHairpin, &kHairpin}),
                         testkit::ByName());

TEST(LoopEntropies, HairpinLoopsPastTheTableCostWhatThirtyDoes) {
  EXPECT_EQ(LoopEntropy(LoopKind::kHairpin, 31), LoopEntropy(LoopKind::kHairpin, 30));
  EXPECT_EQ(LoopEntropy(LoopKind::kHairpin, 58), LoopEntropy(LoopKind::kHairpin, 30));
  EXPECT_EQ(LoopEntropy(LoopKind::kBulge, 31), 0.0);
  EXPECT_EQ(LoopEntropy(LoopKind::kInternal, 0), 0.0);
}

}  // namespace
}  // namespace tarsevo::thermo
