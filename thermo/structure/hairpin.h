// The most stable fold of one strand on itself: hairpins.
#pragma once

#include "thermo/structure/strand.h"
#include "thermo/structure/structure.h"
#include "thermo/structure/structure_setting.h"
#include "thermo/structure/structure_workspace.h"

namespace tarsevo::thermo {

// The hairpins of a strand (one or more stems side by side), found and
// figured as ntthal's hairpin mode finds them, under the setting of checked
// conditions (structure_setting.h). Default conditions:
//   GCGCGCTTTTTGCGCGC -> Tm 82.23, dG -7.22, dH -56.7, dS -159.55, "((((((.....))))))"
//   ACCGGATTTTTCCGGTA -> Tm 65.33, dG -3.31, dH -39.5, dS -116.70, "(((((......)))))."
//   AAAAAAAAAAAAAAAAAA -> not found
// Tm is dH / dS: it does not depend on the strand concentration. A stem is
// kept only if it is stable (dG < 0, before the salt correction) at the
// conditions' temperature, so the temperature can decide whether a hairpin
// is found at all. The strand has 1 to kMaxOligoLength nucleotides (else
// std::invalid_argument).
Structure FindHairpin(const Strand& strand, const StructureSetting& setting, StructureWorkspace& workspace);

}  // namespace tarsevo::thermo
