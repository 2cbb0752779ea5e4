#include "cli/structure/structure_figures.h"

namespace tarsevo::cli {

void AddStructureConditions(batch::MethodAndConditions& method, const StructureOptions& options) {
  method.Choice("model", "santalucia1998-2004",
                "SantaLucia 1998 stacks with the SantaLucia & Hicks 2004 initiation and loops, ntthal-compatible");
  method.Choice("salt", "santalucia1998",
                "0.368 (pairs - 1) ln[Na_eq] on dS, Na_eq = Na + K + Tris/2 + 120 sqrt(Mg - dNTP), von Ahsen 2001");
  AddSolution(method, options.conditions);
  method.Number("maxloop", options.conditions.maxLoop);
}

batch::MethodAndConditions StructureMethod(std::string_view command, const StructureOptions& options) {
  batch::MethodAndConditions method(command);
  AddStructureConditions(method, options);
  return method;
}

}  // namespace tarsevo::cli
