/*
 * Gathers rows of one or two oligos, then has a worker turn them into one output text. Add copies
 * the input into a shared string, Compute hands out views into it, and Clear empties the batch for
 * new rows. Compute stores an exception instead of throwing it, so a caller learns of it through
 * RethrowFailure.
 */
#include "batch/row_batch.h"

#include <array>
#include <stdexcept>

namespace tarsevo::batch {

void RowBatch::Add(std::span<const InputOligo> oligos, std::size_t weight) {
  if (oligos.empty() || oligos.size() > RowSink::kMaxOligosPerRow)
    throw std::invalid_argument("a row holds 1 or 2 oligos");
  for (std::size_t i = 0; i < oligos.size(); ++i) {
    const InputOligo& oligo = oligos[i];
    // Offsets are kept, not pointers, because a later append may move the string's storage.
    const std::size_t nameOffset = texts_.size();
    texts_.append(oligo.name);
    const std::size_t sequenceOffset = texts_.size();
    texts_.append(oligo.sequence);
    // The note lies directly behind the sequence, so its size is enough to find it again.
    if (!oligo.note.empty()) texts_.append(oligo.note);
    // Only a row's first item carries the count: a pair is stored as 2, 0, and Compute steps from
    // row to row by it.
    items_.push_back({nameOffset, oligo.name.size(), sequenceOffset, oligo.sequence.size(), oligo.note.size(),
                      oligo.phosphate5, oligo.phosphate3, static_cast<unsigned char>(i == 0 ? oligos.size() : 0)});
  }
  ++rows_;
  weight_ += weight;
}

void RowBatch::Clear() {
  texts_.clear();
  items_.clear();
  rows_ = 0;
  weight_ = 0;
  output_.clear();
  warnings_.clear();
  failedRows_ = 0;
  failure_ = nullptr;
}

void RowBatch::Compute(RowWorker& worker, std::string_view separator, std::size_t bytesPerRow,
                       std::size_t bytesPerInputByte) noexcept {
  worker.warnings_ = &warnings_;
  try {
    output_.reserve(texts_.size() * bytesPerInputByte + rows_ * bytesPerRow);
    std::array<BatchOligo, RowSink::kMaxOligosPerRow> oligos;
    for (std::size_t i = 0; i < items_.size(); i += items_[i].rowOligos) {
      const std::size_t count = items_[i].rowOligos;
      for (std::size_t k = 0; k < count; ++k) {
        const Item& item = items_[i + k];
        oligos[k] = {std::string_view(texts_.data() + item.nameOffset, item.nameSize),
                     std::span<char>(texts_.data() + item.sequenceOffset, item.sequenceSize), item.phosphate5,
                     item.phosphate3,
                     std::string_view(texts_.data() + item.sequenceOffset + item.sequenceSize, item.noteSize)};
      }
      // A row the kind leaves out writes nothing and takes no separator.
      const std::size_t before = output_.size();
      if (before != 0) output_.append(separator);
      const std::size_t start = output_.size();
      if (!worker.AppendRow(std::span<const BatchOligo>(oligos.data(), count), output_)) ++failedRows_;
      // With separator "," and rows "a", nothing, "b", the comma added for the empty row is cut
      // off again, giving "a,b".
      if (output_.size() == start) output_.resize(before);
    }
  } catch (...) {
    // Output written before the throw stays in output_; the rows after it are not computed.
    failure_ = std::current_exception();
  }
  worker.warnings_ = nullptr;
}

void RowBatch::RethrowFailure() const {
  if (failure_) std::rethrow_exception(failure_);
}

}  // namespace tarsevo::batch
