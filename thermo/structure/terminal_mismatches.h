// Terminal mismatches: a Watson-Crick pair followed by two unpaired
// nucleotides, one on each strand. They count at the open end of a helix
// (both strands go on past its last pair), inside an internal loop (on both
// of its closing pairs) and inside a hairpin loop of four or more.
#pragma once

#include <array>

#include "thermo/structure/neighbor_parameter.h"

namespace tarsevo::thermo {

// Mismatches after a pair, 1 M NaCl: Peyret N (2000) "Prediction of nucleic
// acid hybridization: parameters and algorithms", PhD thesis, Wayne State
// University, as tabulated in SantaLucia J Jr, Peyret N, patent application
// WO 01/94611 (2001), table of terminal mismatch parameters.
// One entry departs from that table, to agree with ntthal: AC/TC has dS -0.5
// cal/(K mol) there, +0.5 in the table (found by running ntthal on hairpins,
// internal loops and duplex ends that hold the motif). GG/CG stays as the
// table gives it (-0.7 kcal/mol, -19.2 cal/(K mol)): so unstable that neither
// program ever forms it.
inline constexpr std::array<NeighborParameter, 48> kTerminalMismatches = {{
    // A.T followed by a mismatch
    {"AA/TA", -3.1, -7.8},
    {"AA/TC", -1.6, -4.0},
    {"AA/TG", -1.9, -4.4},
    {"AC/TA", -1.8, -3.8},
    {"AC/TC", -0.1, -0.5},
    {"AC/TT", -0.9, -1.7},
    {"AG/TA", -2.5, -5.9},
    {"AG/TG", -1.1, -2.1},
    {"AG/TT", -3.2, -8.7},
    {"AT/TC", -2.3, -6.3},
    {"AT/TG", -3.5, -9.4},
    {"AT/TT", -2.4, -6.5},
    // C.G followed by a mismatch
    {"CA/GA", -4.3, -10.7},
    {"CA/GC", -2.6, -5.9},
    {"CA/GG", -3.9, -9.6},
    {"CC/GA", -2.7, -6.0},
    {"CC/GC", -2.1, -5.1},
    {"CC/GT", -3.2, -8.0},
    {"CG/GA", -6.0, -15.5},
    {"CG/GG", -3.8, -9.5},
    {"CG/GT", -3.8, -9.0},
    {"CT/GC", -3.9, -10.6},
    {"CT/GG", -6.6, -18.7},
    {"CT/GT", -6.1, -16.9},
    // G.C followed by a mismatch
    {"GA/CA", -8.0, -22.5},
    {"GA/CC", -5.0, -13.8},
    {"GA/CG", -4.3, -11.1},
    {"GC/CA", -3.2, -7.1},
    {"GC/CC", -3.9, -10.6},
    {"GC/CT", -4.9, -13.5},
    {"GG/CA", -4.6, -11.4},
    {"GG/CG", -0.7, -19.2},
    {"GG/CT", -5.7, -15.9},
    {"GT/CC", -3.0, -7.8},
    {"GT/CG", -5.9, -16.1},
    {"GT/CT", -7.4, -21.2},
    // T.A followed by a mismatch
    {"TA/AA", -2.5, -6.3},
    {"TA/AC", -2.3, -5.9},
    {"TA/AG", -2.0, -4.7},
    {"TC/AA", -2.7, -7.0},
    {"TC/AC", -0.7, -1.3},
    {"TC/AT", -2.5, -6.3},
    {"TG/AA", -2.4, -5.8},
    {"TG/AG", -1.1, -2.7},
    {"TG/AT", -3.9, -10.5},
    {"TT/AC", -0.7, -1.2},
    {"TT/AG", -3.6, -9.8},
    {"TT/AT", -3.2, -8.9},
}};

// The same motif with two unpaired nucleotides that could pair with each
// other. No paper gives these; they are ntthal's values, found by running it
// on hairpins whose loops begin and end with complementary nucleotides. They
// depend only on the two pairs' kinds. ntthal uses them in hairpin loops and
// at a hairpin's outer end; in a duplex it forms no internal loop and adds no
// end terms where the two nucleotides could pair, and neither do we.
inline constexpr std::array<NeighborParameter, 16> kTerminalComplementary = {{
    {"AA/TT", -5.0, -13.5},
    {"AC/TG", -6.0, -16.1},
    {"AG/TC", -6.0, -16.1},
    {"AT/TA", -5.0, -13.6},
    {"CA/GT", -6.0, -16.1},
    {"CC/GG", -7.0, -19.3},
    {"CG/GC", -7.0, -19.3},
    {"CT/GA", -6.0, -16.1},
    {"GA/CT", -6.0, -16.1},
    {"GC/CG", -7.0, -19.3},
    {"GG/CC", -7.0, -19.3},
    {"GT/CA", -6.0, -16.1},
    {"TA/AT", -5.0, -14.2},
    {"TC/AG", -6.0, -16.1},
    {"TG/AC", -6.0, -16.1},
    {"TT/AA", -5.0, -13.5},
}};

}  // namespace tarsevo::thermo
