#include "cli/structure/structure_figures.h"

namespace tarsevo::cli {

void AddStructureConditions(batch::MethodAndConditions& method, const thermo::StructureConditions& c) {
  method.Choice("model", "santalucia1998-2004",
                "SantaLucia 1998 stacks with the SantaLucia & Hicks 2004 initiation and loops, ntthal-compatible");
  method.Choice("salt", "santalucia1998",
                "0.368 (pairs - 1) ln[Na_eq] on dS, Na_eq = Na + 120 sqrt(Mg - dNTP), von Ahsen 2001");
  method.Number("na_mm", c.solution.sodiumMm);
  method.Number("mg_mm", c.solution.magnesiumMm);
  method.Number("dntp_mm", c.solution.dntpMm);
  method.Number("dna_nm", c.solution.strandNm);
  method.Number("temperature_c", c.solution.temperatureC);
  method.Number("maxloop", c.maxLoop);
}

batch::MethodAndConditions StructureMethod(std::string_view command, const thermo::StructureConditions& conditions) {
  batch::MethodAndConditions method(command);
  AddStructureConditions(method, conditions);
  return method;
}

}  // namespace tarsevo::cli
