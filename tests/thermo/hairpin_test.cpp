// Hairpins: ntthal's figures and structures for stems with each kind of
// loop, end and flank, and the conditions that change them.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "ntthal_figures.h"
#include "thermo/structure/hairpin.h"

namespace tarsevo::thermo {
namespace {

using testkit::HasNtthalFigures;
using testkit::NtthalFigures;

struct HairpinCase {
  std::string strand;
  double temperatureC;
  std::optional<NtthalFigures> ntthal;  // nullopt: ntthal finds none
  const char* structure;                // ntthal's, as dot-bracket
};

class HairpinFigures : public ::testing::TestWithParam<HairpinCase> {};

TEST_P(HairpinFigures, AreNtthals) {
  const HairpinCase& c = GetParam();
  StructureConditions conditions;
  conditions.solution.temperatureC = c.temperatureC;
  StructureWorkspace workspace;
  const Structure s = FindHairpin(testkit::NtthalStrand(c.strand), Prepare(Check(conditions).value()), workspace);
  if (!c.ntthal) {
    EXPECT_FALSE(s.found);
    return;
  }
  EXPECT_TRUE(HasNtthalFigures(s, *c.ntthal));
  EXPECT_EQ(StructureText(s), c.structure);
}

// A triloop (closed by C.G: no A.T penalty), one with its bonus (CGAAG) and
// a tetraloop with its bonus (CGAAAG); a tetraloop ntthal never closes (the
// stem gives up its last pair); a loop of 40 (costing what 30 does); a 3'
// tail (the salt correction counts one pair more than with the 3' nucleotide
// paired); flanks on both sides (a terminal mismatch); two stems; N in a
// loop (no mismatch term); the temperature deciding whether a stem counts.
INSTANTIATE_TEST_SUITE_P(
    Loops, HairpinFigures,
    ::testing::Values(HairpinCase{"GCGCGCGCAAAGCGCGCGC", 37, NtthalFigures{-197.095, -71000, -9871.12, 87.083149},
                                  "((((((((...))))))))"},
                      HairpinCase{"GCGCGCGCGAAGCGCGCGC", 37, NtthalFigures{-197.095, -73000, -11871.1, 97.230561},
                                  "((((((((...))))))))"},
                      HairpinCase{"GCGCGCGCGAAAGCGCGCGC", 37, NtthalFigures{-212.595, -78100, -12163.8, 94.215909},
                                  "((((((((....))))))))"},
                      HairpinCase{"GCGCGCGAGGAATCGCGCGC", 37, NtthalFigures{-189.302, -67200, -8487.94, 81.838049},
                                  "(((((((......)))))))"},
                      HairpinCase{"GCGCGCGC" + std::string(40, 'A') + "GCGCGCGC", 37,
                                  NtthalFigures{-216.825, -75300, -8051.86, 74.135354},
                                  "(((((((("
                                  "........................................"
                                  "))))))))"},
                      HairpinCase{
                          "GCGCGCGCAAAAAGCGCGCGCA",
                          37,
                          NtthalFigures{-208.257, -75300, -10709.1, 88.422469},
                          "((((((((.....)))))))).",
                      },
                      HairpinCase{
                          "AGCGCGCGCAAAAAGCGCGCGCA",
                          37,
                          NtthalFigures{-218.957, -79600, -11690.5, 90.391689},
                          ".((((((((.....)))))))).",
                      },
                      HairpinCase{"CCGGCCGGAAAAACCGGCCGGTTGCGCGCGCAAAAAGCGCGCGC", 37,
                                  NtthalFigures{-407.514, -146300, -19909.5, 85.85606},
                                  "((((((((.....))))))))..((((((((.....))))))))"},
                      HairpinCase{"GCGCGCGCNAAANGCGCGCGC", 37, NtthalFigures{-196.455, -71000, -10069.6, 88.256698},
                                  "((((((((.....))))))))"},
                      HairpinCase{"ACGTAAAAAACGT", 60, NtthalFigures{-84.2449, -27700, 366.175, 55.653447},
                                  "((((.....))))"},
                      HairpinCase{"ACGTAAAAAACGT", 100, std::nullopt, ""}),
    [](const ::testing::TestParamInfo<HairpinCase>& row) {
      return "Row" + std::to_string(row.index) + "_" + row.param.strand.substr(0, 44) + "_" +
             std::to_string(static_cast<int>(row.param.temperatureC)) + "C";
    });

TEST(Hairpins, MeltingTemperatureIgnoresTheStrandConcentration) {
  std::mt19937_64 random(21);
  StructureWorkspace workspace;
  StructureConditions dilute, dense;
  dilute.solution.strandNm = 1;
  dense.solution.strandNm = 1e6;
  const StructureSetting diluteSetting = Prepare(Check(dilute).value()), denseSetting = Prepare(Check(dense).value());
  for (int i = 0; i < 300; ++i) {
    std::string s;
    for (int k = 0; k < 30; ++k) s += "ACGT"[random() % 4];
    const Strand strand = ParseStrand(s).value();
    const Structure a = FindHairpin(strand, diluteSetting, workspace), b = FindHairpin(strand, denseSetting, workspace);
    ASSERT_EQ(a.found, b.found) << s;
    ASSERT_EQ(a.tmC, b.tmC) << s;
  }
}

}  // namespace
}  // namespace tarsevo::thermo
