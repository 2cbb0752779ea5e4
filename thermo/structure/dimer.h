// The most stable duplex two strands form: anywhere, or with the 3' end of
// one of them paired (the primer-dimer a polymerase can extend).
#pragma once

#include "thermo/structure/strand.h"
#include "thermo/structure/structure.h"
#include "thermo/structure/structure_conditions.h"
#include "thermo/structure/structure_workspace.h"

namespace tarsevo::thermo {

enum class DimerMode {
  kAny,   // anywhere
  kEnd1,  // the 3'-terminal nucleotide of strand 1 paired
  kEnd2,  // the 3'-terminal nucleotide of strand 2 paired
};

// The dimer of strand1 and strand2 (a self-dimer: the same strand twice) in
// the given mode, found as ntthal's thermodynamic alignment finds it. Throws
// StructureError for conditions CheckConditions refuses.
Structure FindDimer(const Strand& strand1, const Strand& strand2, DimerMode mode, const StructureConditions& conditions,
                    StructureWorkspace& workspace);

// The three modes of one pair at once (cheaper than three calls).
struct DimerStructures {
  Structure any;
  Structure end1;
  Structure end2;
};
DimerStructures FindDimers(const Strand& strand1, const Strand& strand2, const StructureConditions& conditions,
                           StructureWorkspace& workspace);

}  // namespace tarsevo::thermo
