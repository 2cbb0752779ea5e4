// Scratch memory for the structure routines, reused call after call: a worker
// thread keeps one and computes pair after pair without allocating.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarsevo::thermo {

class StructureWorkspace {
 public:
  // Takes the memory for two strands of kMaxOligoLength once (about 170 kB).
  StructureWorkspace();

  // Makes room for a search over strands of n and m nucleotides (a matrix
  // of n x m cells): memory is taken only where the workspace has less than
  // that (a longer target than before) and kept for the searches after it.
  // 20 x 10,000 takes about 8 MB, 60 x 10,000 about 24 MB.
  void Fit(std::size_t n, std::size_t m);

  // The routines' tables; their layout is the routines' business. Each real
  // and link table has one entry per cell of the matrix (and at least one
  // more than the longer strand's length); each row table one entry per
  // nucleotide of the longer strand and one more; each code table as many;
  // the bit rows n rows of m / 64 + 2 words.
  static constexpr int kRealTables = 4;
  static constexpr int kLinkTables = 2;
  static constexpr int kRowTables = 2;
  static constexpr int kCodeTables = 2;
  double* Reals(int table) { return reals_.data() + static_cast<std::size_t>(table) * cells_; }
  std::int32_t* Links(int table) { return links_.data() + static_cast<std::size_t>(table) * cells_; }
  double* Rows(int table) { return rows_.data() + static_cast<std::size_t>(table) * positions_; }
  std::uint8_t* Codes(int table) { return codes_.data() + static_cast<std::size_t>(table) * positions_; }
  std::uint64_t* Bits() { return bits_.data(); }

  // The memory held, in bytes.
  std::size_t Bytes() const;

 private:
  std::size_t cells_ = 0;      // entries per real or link table
  std::size_t positions_ = 0;  // entries per row or code table
  std::vector<double> reals_;
  std::vector<std::int32_t> links_;
  std::vector<double> rows_;
  std::vector<std::uint8_t> codes_;
  std::vector<std::uint64_t> bits_;
};

}  // namespace tarsevo::thermo
