// The most stable fold of one strand on itself: hairpins.
#pragma once

#include "thermo/structure/strand.h"
#include "thermo/structure/structure.h"
#include "thermo/structure/structure_conditions.h"
#include "thermo/structure/structure_workspace.h"

namespace tarsevo::thermo {

// The hairpin structure of a strand (one or more hairpins side by side), as
// ntthal's hairpin mode finds it. Throws StructureError for conditions
// CheckConditions refuses.
Structure FindHairpin(const Strand& strand, const StructureConditions& conditions, StructureWorkspace& workspace);

}  // namespace tarsevo::thermo
