// Bonuses of particular hairpin loops of three and four nucleotides.
#pragma once

#include <array>
#include <string_view>

namespace tarsevo::thermo {

// A loop with its closing pair, 5'->3' ("CGAAAG": C.G closes GAAA), and the
// bonus added to the loop: dH in kcal/mol, dS in cal/(K mol).
struct HairpinLoopBonus {
  std::string_view loop;
  double dH;
  double dS;
};

// Triloops: SantaLucia J Jr, Hicks D (2004) Annu Rev Biophys Biomol Struct
// 33:415-440, table of triloop bonuses (supplementary material).
inline constexpr std::array<HairpinLoopBonus, 16> kTriloopBonuses = {{
    {"AGAAT", -1.5, 0.0},
    {"AGCAT", -1.5, 0.0},
    {"AGGAT", -1.5, 0.0},
    {"AGTAT", -1.5, 0.0},
    {"CGAAG", -2.0, 0.0},
    {"CGCAG", -2.0, 0.0},
    {"CGGAG", -2.0, 0.0},
    {"CGTAG", -2.0, 0.0},
    {"GGAAC", -2.0, 0.0},
    {"GGCAC", -2.0, 0.0},
    {"GGGAC", -2.0, 0.0},
    {"GGTAC", -2.0, 0.0},
    {"TGAAA", -1.5, 0.0},
    {"TGCAA", -1.5, 0.0},
    {"TGGAA", -1.5, 0.0},
    {"TGTAA", -1.5, 0.0},
}};

// Tetraloops: the same review, table of tetraloop bonuses (supplementary
// material): the 33 loops closed by C.G or G.C whose bonus is all enthalpy
// (dG37 = dH), as ntthal applies them.
inline constexpr std::array<HairpinLoopBonus, 33> kTetraloopBonuses = {{
    {"CAAACG", 0.7, 0.0},  {"CAACAG", 1.0, 0.0},  {"CAACCG", 0.0, 0.0},  {"CGAAAG", -1.1, 0.0}, {"CGAGAG", -1.1, 0.0},
    {"CGATAG", -1.5, 0.0}, {"CGCAAG", -1.6, 0.0}, {"CGCGAG", -1.1, 0.0}, {"CGCTTG", 0.2, 0.0},  {"CGGAAG", -1.1, 0.0},
    {"CGGGAG", -1.0, 0.0}, {"CGTAAG", -1.6, 0.0}, {"CGTGAG", -1.1, 0.0}, {"CGTTCG", 0.8, 0.0},  {"CTTCGG", -0.2, 0.0},
    {"CTTTGG", 0.0, 0.0},  {"CTTTTG", -0.5, 0.0}, {"GAAACC", 0.7, 0.0},  {"GAACAC", 1.0, 0.0},  {"GGAAAC", -1.1, 0.0},
    {"GGAGAC", -1.1, 0.0}, {"GGATAC", -1.6, 0.0}, {"GGCAAC", -1.6, 0.0}, {"GGCGAC", -1.1, 0.0}, {"GGCTTC", 0.2, 0.0},
    {"GGGAAC", -1.1, 0.0}, {"GGGGAC", -1.1, 0.0}, {"GGTAAC", -1.6, 0.0}, {"GGTGAC", -1.1, 0.0}, {"GGTTCC", 0.8, 0.0},
    {"GTTCGC", -0.2, 0.0}, {"GTTTGC", 0.0, 0.0},  {"GTTTTC", -0.5, 0.0},
}};

// The other loops of that table: the 38 closed by A.T or T.A and six closed
// by C.G or G.C (CAAAAG, CCTTGG, CGGGGG, GAAAAC, GCTTGC, GGGGGC), whose
// bonuses carry entropy. ntthal never closes a hairpin with one of them (its values
// for them are not the paper's and forbid the loop: a stem ending in such a
// loop always gives way to one a pair shorter); we leave them out the same
// way, to give the same structures.
inline constexpr std::array<std::string_view, 44> kTetraloopsNeverFormed = {{
    "AAAAAT", "AAAACT", "AAACAT", "ACTTGT", "AGAAAT", "AGAGAT", "AGATAT", "AGCAAT", "AGCGAT", "AGCTTT", "AGGAAT",
    "AGGGAT", "AGGGGT", "AGTAAT", "AGTGAT", "AGTTCT", "ATTCGT", "ATTTGT", "ATTTTT", "CAAAAG", "CCTTGG", "CGGGGG",
    "GAAAAC", "GCTTGC", "GGGGGC", "TAAAAA", "TAAACA", "TAACAA", "TCTTGA", "TGAAAA", "TGAGAA", "TGATAA", "TGCAAA",
    "TGCGAA", "TGCTTA", "TGGAAA", "TGGGAA", "TGGGGA", "TGTAAA", "TGTGAA", "TGTTCA", "TTTCGA", "TTTTGA", "TTTTTA",
}};

}  // namespace tarsevo::thermo
