// The form every nearest-neighbour table of the structure engine shares: a
// duplex motif in the papers' notation and its enthalpy and entropy.
#pragma once

#include <string_view>

namespace tarsevo::thermo {

// One parameter of a table. `motif` is written as the papers write it: the
// top strand 5'->3', a slash, the bottom strand 3'->5', one column per
// position; a dot stands for a position with no nucleotide (a dangling end).
//   "AC/TG": 5'-AC-3' over 3'-TG-5' (A.T then C.G, a Watson-Crick stack)
//   "AC/TT": 5'-AC-3' over 3'-TT-5' (A.T, then the C.T mismatch)
//   "AC/T.": 5'-AC-3' over 3'-T-5'  (C dangles at the 3' end of the top strand)
//   "AC/.G": 5'-AC-3' over 3'-G-5'  (A dangles at the 5' end of the top strand)
// dH in kcal/mol, dS in cal/(K mol), both in 1 M NaCl.
struct NeighborParameter {
  std::string_view motif;
  double dH;
  double dS;
};

}  // namespace tarsevo::thermo
