// A run of consecutive rows that one worker turns into output: the rows'
// oligos (names and sequences in one buffer) and the formatted rows.
#pragma once

#include <cstddef>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batch/row_kind.h"

namespace tarsevo::batch {

class RowBatch {
 public:
  // Appends a row of 1 to RowSink::kMaxOligosPerRow oligos, copying their
  // names, sequences and notes as read, standing for `weight` rows' work.
  // Throws std::invalid_argument for another count.
  void Add(std::span<const InputOligo> oligos, std::size_t weight = 1);

  // Empties the batch, keeping its buffers for the next use.
  void Clear();

  // Rows held.
  std::size_t Size() const { return rows_; }
  // The rows' work: their weights summed.
  std::size_t Weight() const { return weight_; }
  // Bytes of names and sequences held.
  std::size_t InputBytes() const { return texts_.size(); }

  // Computes every row with the worker, joined by `separator`, into
  // Output() (a row the worker leaves out takes no separator), and counts
  // the rows that carry an error. Any exception the
  // worker lets out (out of memory) is kept and rethrown by RethrowFailure.
  void Compute(RowWorker& worker, std::string_view separator, std::size_t bytesPerRow,
               std::size_t bytesPerInputByte) noexcept;

  const std::string& Output() const { return output_; }
  // The rows' warnings, a line each (without the program's name).
  const std::string& Warnings() const { return warnings_; }
  std::size_t FailedRows() const { return failedRows_; }
  // Rethrows an exception Compute could not handle.
  void RethrowFailure() const;

 private:
  struct Item {
    std::size_t nameOffset;
    std::size_t nameSize;
    std::size_t sequenceOffset;
    std::size_t sequenceSize;
    std::size_t noteSize;  // the note follows the sequence
    bool phosphate5;
    bool phosphate3;
    unsigned char rowOligos;  // on a row's first oligo: the row's count of oligos; 0 on the others
  };

  std::string texts_;  // every name and sequence, back to back
  std::vector<Item> items_;
  std::size_t rows_ = 0;
  std::size_t weight_ = 0;
  std::string output_;
  std::string warnings_;
  std::size_t failedRows_ = 0;
  std::exception_ptr failure_;
};

}  // namespace tarsevo::batch
