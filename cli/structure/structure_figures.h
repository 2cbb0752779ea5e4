// What the rows of "tarsevo-cli structure" and "tarsevo-cli dimer" share:
// the method and conditions written beside them. What the rows show of a
// structure is the library's (thermo/structure/report.h).
#pragma once

#include "batch/method_and_conditions.h"
#include "cli/structure/structure_options.h"

namespace tarsevo::cli {

// Adds the model, the salt correction, the solution (AddSolution) and the
// loop limit:
//   defaults ->
//     model=santalucia1998-2004 (SantaLucia 1998 stacks with the SantaLucia & Hicks 2004 initiation and loops,
//     ntthal-compatible); salt=santalucia1998 (0.368 (pairs - 1) ln[Na_eq] on dS, Na_eq = Na + K + Tris/2 +
//     120 sqrt(Mg - dNTP), von Ahsen 2001); na_mm=50; k_mm=0; tris_mm=0; mg_mm=0; dntp_mm=0; dna_nm=50;
//     excess=no; dmso_percent=0; formamide_percent=0; temperature_c=37; maxloop=30
void AddStructureConditions(batch::MethodAndConditions& method, const StructureOptions& options);

// A command's method and conditions: its name and the entries above.
batch::MethodAndConditions StructureMethod(std::string_view command, const StructureOptions& options);

}  // namespace tarsevo::cli
