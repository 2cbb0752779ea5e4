// Scratch memory for the structure routines, reused call after call: a worker
// thread keeps one and computes pair after pair without allocating.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarsevo::thermo {

class StructureWorkspace {
 public:
  // Takes the memory for the longest strands once (about 130 kB).
  StructureWorkspace();

  // The routines' tables, each with one entry per cell of the largest
  // matrix (kMaxStrandLength squared); their layout is the routines'
  // business.
  static constexpr int kRealTables = 4;
  static constexpr int kLinkTables = 2;
  double* Reals(int table) { return reals_.data() + static_cast<std::size_t>(table) * cells_; }
  std::int16_t* Links(int table) { return links_.data() + static_cast<std::size_t>(table) * cells_; }

 private:
  std::size_t cells_;
  std::vector<double> reals_;
  std::vector<std::int16_t> links_;
};

}  // namespace tarsevo::thermo
