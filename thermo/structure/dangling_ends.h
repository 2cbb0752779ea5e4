// Dangling ends: one unpaired nucleotide beside the last pair of a helix, on
// one strand only.
#pragma once

#include <array>

#include "thermo/structure/neighbor_parameter.h"

namespace tarsevo::thermo {

// Bommarito S, Peyret N, SantaLucia J Jr (2000) "Thermodynamic parameters for
// DNA sequences with dangling ends", Nucleic Acids Res 28:1929-1934, the
// table of dangling-end parameters (1 M NaCl). A motif read from the other
// strand is the same dangling end: "AC/T." (C 3' of A.T) is also 5'-.T-3'
// over 3'-CA-5'.

// 3' dangling ends: the dangling nucleotide is 3' of the paired one.
inline constexpr std::array<NeighborParameter, 16> kDangling3 = {{
    {"AA/T.", -0.5, -1.1},
    {"AC/T.", 4.7, 14.2},
    {"AG/T.", -4.1, -13.1},
    {"AT/T.", -3.8, -12.6},
    {"CA/G.", -5.9, -16.5},
    {"CC/G.", -2.6, -7.4},
    {"CG/G.", -3.2, -10.4},
    {"CT/G.", -5.2, -15.0},
    {"GA/C.", -2.1, -3.9},
    {"GC/C.", -0.2, -0.1},
    {"GG/C.", -3.9, -11.2},
    {"GT/C.", -4.4, -13.1},
    {"TA/A.", -0.7, -0.8},
    {"TC/A.", 4.4, 14.9},
    {"TG/A.", -1.6, -3.6},
    {"TT/A.", 2.9, 10.4},
}};

// 5' dangling ends: the dangling nucleotide is 5' of the paired one.
inline constexpr std::array<NeighborParameter, 16> kDangling5 = {{
    {"AA/.T", 0.2, 2.3},
    {"AC/.G", -6.3, -17.1},
    {"AG/.C", -3.7, -10.0},
    {"AT/.A", -2.9, -7.6},
    {"CA/.T", 0.6, 3.3},
    {"CC/.G", -4.4, -12.6},
    {"CG/.C", -4.0, -11.9},
    {"CT/.A", -4.1, -13.0},
    {"GA/.T", -1.1, -1.6},
    {"GC/.G", -5.1, -14.0},
    {"GG/.C", -3.9, -10.9},
    {"GT/.A", -4.2, -15.0},
    {"TA/.T", -6.9, -20.0},
    {"TC/.G", -4.0, -10.9},
    {"TG/.C", -4.9, -13.8},
    {"TT/.A", -0.2, -0.5},
}};

}  // namespace tarsevo::thermo
