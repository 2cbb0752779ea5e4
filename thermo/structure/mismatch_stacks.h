// Nearest-neighbour stacks of a Watson-Crick pair on a single internal
// mismatch. A single mismatch inside a helix (a 1x1 internal loop) costs the
// two stacks that hold it and no loop term.
#pragma once

#include <array>

#include "thermo/structure/neighbor_parameter.h"

namespace tarsevo::thermo {

// Each motif is a Watson-Crick pair followed by a mismatch; the stack of a
// mismatch followed by a pair is the same motif read from the other strand
// ("TC/AT", 5'-TC-3' over 3'-AT-5', is "TA/CT").
//
// Each paper's table of mismatch nearest-neighbour parameters in 1 M NaCl:
// G.T: Allawi HT, SantaLucia J Jr (1997) Biochemistry 36:10581-10594.
// G.A: Allawi HT, SantaLucia J Jr (1998) Biochemistry 37:2170-2179.
// C.T: Allawi HT, SantaLucia J Jr (1998) Nucleic Acids Res 26:2694-2701.
// A.C: Allawi HT, SantaLucia J Jr (1998) Biochemistry 37:9435-9444.
// A.A, C.C, G.G, T.T: Peyret N, Seneviratne PA, Allawi HT, SantaLucia J Jr
//   (1999) Biochemistry 38:3468-3477.
// Two values depart from the papers, to follow ntthal so the figures agree:
//  - AC/TC: Peyret et al. give dH = 0.0; ntthal uses -0.01 kcal/mol (every
//    A-C-T context with a C.C mismatch comes out 10 cal/mol per stack lower);
//  - TA/AA: Peyret et al. give +4.7 kcal/mol and +12.9 cal/(K mol) (+0.7
//    kcal/mol at 37 degC); ntthal never forms this stack, even where a duplex
//    then loses five Watson-Crick pairs, so its value there is at least about
//    +8 kcal/mol at 37 degC. The entropy's sign reversed (+8.7 kcal/mol)
//    reproduces every choice ntthal makes; the value itself never shows in a
//    structure, since none takes the stack.
inline constexpr std::array<NeighborParameter, 48> kMismatchStacks = {{
    // A.T followed by a mismatch
    {"AA/TA", 1.2, 1.7},
    {"AA/TC", 2.3, 4.6},
    {"AA/TG", -0.6, -2.3},
    {"AC/TA", 5.3, 14.6},
    {"AC/TC", -0.01, -4.4},
    {"AC/TT", 0.7, 0.2},
    {"AG/TA", -0.7, -2.3},
    {"AG/TG", -3.1, -9.5},
    {"AG/TT", 1.0, 0.9},
    {"AT/TC", -1.2, -6.2},
    {"AT/TG", -2.5, -8.3},
    {"AT/TT", -2.7, -10.8},
    // C.G followed by a mismatch
    {"CA/GA", -0.9, -4.2},
    {"CA/GC", 1.9, 3.7},
    {"CA/GG", -0.7, -2.3},
    {"CC/GA", 0.6, -0.6},
    {"CC/GC", -1.5, -7.2},
    {"CC/GT", -0.8, -4.5},
    {"CG/GA", -4.0, -13.2},
    {"CG/GG", -4.9, -15.3},
    {"CG/GT", -4.1, -11.7},
    {"CT/GC", -1.5, -6.1},
    {"CT/GG", -2.8, -8.0},
    {"CT/GT", -5.0, -15.8},
    // G.C followed by a mismatch
    {"GA/CA", -2.9, -9.8},
    {"GA/CC", 5.2, 14.2},
    {"GA/CG", -0.6, -1.0},
    {"GC/CA", -0.7, -3.8},
    {"GC/CC", 3.6, 8.9},
    {"GC/CT", 2.3, 5.4},
    {"GG/CA", 0.5, 3.2},
    {"GG/CG", -6.0, -15.8},
    {"GG/CT", 3.3, 10.4},
    {"GT/CC", 5.2, 13.5},
    {"GT/CG", -4.4, -12.3},
    {"GT/CT", -2.2, -8.4},
    // T.A followed by a mismatch
    {"TA/AA", 4.7, -12.9},
    {"TA/AC", 3.4, 8.0},
    {"TA/AG", 0.7, 0.7},
    {"TC/AA", 7.6, 20.2},
    {"TC/AC", 6.1, 16.4},
    {"TC/AT", 1.2, 0.7},
    {"TG/AA", 3.0, 7.4},
    {"TG/AG", 1.6, 3.6},
    {"TG/AT", -0.1, -1.7},
    {"TT/AC", 1.0, 0.7},
    {"TT/AG", -1.3, -5.3},
    {"TT/AT", 0.2, -1.5},
}};

}  // namespace tarsevo::thermo
