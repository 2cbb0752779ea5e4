#include "cli/row_batch.h"

#include "cli/row_format.h"

namespace tarsevo::cli {
namespace {

// Room to reserve for the output: each sequence byte appears up to three
// times (sequence and both complements), plus the figures of each row.
constexpr std::size_t kOutputPerInputByte = 3;
constexpr std::size_t kOutputPerRow = 160;

}  // namespace

void RowBatch::Add(std::string_view name, std::string_view sequence, bool phosph5, bool phosph3) {
  const std::size_t nameOffset = texts_.size();
  texts_.append(name);
  const std::size_t sequenceOffset = texts_.size();
  texts_.append(sequence);
  items_.push_back({nameOffset, name.size(), sequenceOffset, sequence.size(), phosph5, phosph3});
}

void RowBatch::Clear() {
  texts_.clear();
  items_.clear();
  output_.clear();
  failedRows_ = 0;
  failure_ = nullptr;
}

void RowBatch::Compute(RowCalculator& calculator, OutputFormat format) noexcept {
  try {
    output_.reserve(texts_.size() * kOutputPerInputByte + items_.size() * kOutputPerRow);
    const std::string_view separator = RowSeparator(format);
    for (std::size_t i = 0; i < items_.size(); ++i) {
      const Item& item = items_[i];
      const std::string_view name(texts_.data() + item.nameOffset, item.nameSize);
      const std::string_view sequence = MakeFieldText(texts_.data() + item.sequenceOffset, item.sequenceSize);
      const OligoRow row = calculator.Compute(sequence, item.phosph5, item.phosph3);
      if (!row.figures->Ok()) ++failedRows_;
      if (i != 0) output_.append(separator);
      AppendRow(format, output_, RowFields(name, sequence, row));
    }
  } catch (...) {
    failure_ = std::current_exception();
  }
}

void RowBatch::RethrowFailure() const {
  if (failure_) std::rethrow_exception(failure_);
}

}  // namespace tarsevo::cli
