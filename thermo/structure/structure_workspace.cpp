#include "thermo/structure/structure_workspace.h"

#include <algorithm>

#include "thermo/structure/strand.h"

namespace tarsevo::thermo {

StructureWorkspace::StructureWorkspace() { Fit(kMaxOligoLength, kMaxOligoLength); }

void StructureWorkspace::Fit(std::size_t n, std::size_t m) {
  const std::size_t longer = std::max(n, m);
  const std::size_t cells = std::max(n * m, longer + 1), positions = longer + 1;
  const std::size_t words = n * (m / 64 + 2);
  if (cells > cells_) {
    cells_ = cells;
    reals_.assign(static_cast<std::size_t>(kRealTables) * cells_, 0.0);
    links_.assign(static_cast<std::size_t>(kLinkTables) * cells_, 0);
  }
  if (positions > positions_) {
    positions_ = positions;
    rows_.assign(static_cast<std::size_t>(kRowTables) * positions_, 0.0);
    codes_.assign(static_cast<std::size_t>(kCodeTables) * positions_, 0);
  }
  if (words > bits_.size()) bits_.assign(words, 0);
}

std::size_t StructureWorkspace::Bytes() const {
  return reals_.size() * sizeof(double) + links_.size() * sizeof(std::int32_t) + rows_.size() * sizeof(double) +
         codes_.size() + bits_.size() * sizeof(std::uint64_t);
}

}  // namespace tarsevo::thermo
