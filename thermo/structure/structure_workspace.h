// Scratch memory for the structure routines, reused call after call: a worker
// thread keeps one and computes pair after pair without allocating.
#pragma once

#include <cstdint>
#include <vector>

namespace tarsevo::thermo {

class StructureWorkspace {
 public:
  // Takes the memory for the longest strands once (about 200 kB).
  StructureWorkspace();

  // The routines' tables; their layout is the routines' business.
  struct Cells {
    std::vector<double> dH;
    std::vector<double> dS;
    std::vector<std::int16_t> from;  // where the best path into a cell came from
  };
  Cells& Matrix() { return matrix_; }
  Cells& Exterior() { return exterior_; }

 private:
  Cells matrix_;
  Cells exterior_;
};

}  // namespace tarsevo::thermo
