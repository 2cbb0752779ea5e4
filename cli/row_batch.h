// A run of consecutive oligos that one worker turns into output rows: the
// oligos' names and sequences in one buffer, and the formatted rows.
#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "cli/oligo_row.h"
#include "cli/options.h"

namespace tarsevo::cli {

class RowBatch {
 public:
  // Appends an oligo: its name and its sequence as read (not yet the
  // field's text) and its phosphate flags.
  void Add(std::string_view name, std::string_view sequence, bool phosph5, bool phosph3);

  // Empties the batch, keeping its buffers for the next use.
  void Clear();

  std::size_t Size() const { return items_.size(); }
  // Bytes of names and sequences held.
  std::size_t InputBytes() const { return texts_.size(); }

  // Computes every row and formats them, joined by the format's row
  // separator, into Output(); counts the failed rows. The sequences become
  // the field's texts in place. Any exception other than a row's own failure
  // is kept and rethrown by RethrowFailure.
  void Compute(RowCalculator& calculator, OutputFormat format) noexcept;

  const std::string& Output() const { return output_; }
  std::size_t FailedRows() const { return failedRows_; }
  // Rethrows an exception Compute could not handle (out of memory).
  void RethrowFailure() const;

 private:
  struct Item {
    std::size_t nameOffset;
    std::size_t nameSize;
    std::size_t sequenceOffset;
    std::size_t sequenceSize;
    bool phosph5;
    bool phosph3;
  };

  std::string texts_;  // every name and sequence, back to back
  std::vector<Item> items_;
  std::string output_;
  std::size_t failedRows_ = 0;
  std::exception_ptr failure_;
};

}  // namespace tarsevo::cli
