// Watson-Crick nearest-neighbour stacks and the helix terms of the DNA duplex.
#pragma once

#include <array>

#include "thermo/structure/neighbor_parameter.h"

namespace tarsevo::thermo {

// SantaLucia J Jr (1998) "A unified view of polymer, dumbbell, and
// oligonucleotide DNA nearest-neighbor thermodynamics", PNAS 95:1460-1465,
// Table 2 (unified parameters, 1 M NaCl). The other six stacks are these read
// from the other strand ("TT/AA" is "AA/TT").
inline constexpr std::array<NeighborParameter, 10> kWatsonCrickStacks = {{
    {"AA/TT", -7.9, -22.2},
    {"AT/TA", -7.2, -20.4},
    {"TA/AT", -7.2, -21.3},
    {"CA/GT", -8.5, -22.7},
    {"GT/CA", -8.4, -22.4},
    {"CT/GA", -7.8, -21.0},
    {"GA/CT", -8.2, -22.2},
    {"CG/GC", -10.6, -27.2},
    {"GC/CG", -9.8, -24.4},
    {"GG/CC", -8.0, -19.9},
}};

// Helix initiation and the penalty per terminal A.T pair: SantaLucia J Jr,
// Hicks D (2004) "The thermodynamics of DNA structural motifs", Annu Rev
// Biophys Biomol Struct 33:415-440, Table 1. The 1998 paper's initiation
// terms (with G.C and A.T ends) are not used: ntthal pairs the 1998 stacks
// with the 2004 initiation and penalty, and so do we, so that the figures
// agree. The 2004 symmetry correction (-1.4 cal/(K mol)) is left out, as
// ntthal leaves it out.
inline constexpr double kInitiationDH = 0.2;   // kcal/mol
inline constexpr double kInitiationDS = -5.7;  // cal/(K mol)
inline constexpr double kTerminalAtDH = 2.2;   // kcal/mol, per A.T helix end
inline constexpr double kTerminalAtDS = 6.9;   // cal/(K mol), per A.T helix end

}  // namespace tarsevo::thermo
