#include "thermo/structure/structure_workspace.h"

#include "thermo/structure/strand.h"

namespace tarsevo::thermo {

StructureWorkspace::StructureWorkspace()
    : cells_(kMaxStrandLength * kMaxStrandLength),
      reals_(static_cast<std::size_t>(kRealTables) * cells_),
      links_(static_cast<std::size_t>(kLinkTables) * cells_) {}

}  // namespace tarsevo::thermo
