#include "thermo/structure/structure_workspace.h"

#include "thermo/structure/strand.h"

namespace tarsevo::thermo {

StructureWorkspace::StructureWorkspace() {
  constexpr std::size_t cells = kMaxStrandLength * kMaxStrandLength;
  matrix_.dH.resize(cells);
  matrix_.dS.resize(cells);
  matrix_.from.resize(cells);
  exterior_.dH.resize(kMaxStrandLength + 1);
  exterior_.dS.resize(kMaxStrandLength + 1);
  exterior_.from.resize(kMaxStrandLength + 1);
}

}  // namespace tarsevo::thermo
