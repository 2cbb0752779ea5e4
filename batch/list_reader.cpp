#include "batch/list_reader.h"

#include <algorithm>
#include <cstring>

namespace tarsevo::batch {
namespace {

constexpr char kHeaderMark = '>';
constexpr char kCommentMark = '#';
constexpr char kNameSeparator = '\t';
constexpr std::size_t kGrowthFactor = 2;

// True for a line the reader passes over: "", "  \t", "# text".
bool IsSkipped(std::string_view line) {
  if (!line.empty() && line.front() == kCommentMark) return true;
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// The line without one CR at its end: "AC\r" -> "AC", "AC" -> "AC".
std::string_view WithoutCarriageReturn(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

ListReader::ListReader(ByteSource& source, std::size_t pieceBytes)
    : source_(source), pieceBytes_(std::max<std::size_t>(pieceBytes, 1)) {}

bool ListReader::Fill() {
  if (atEnd_) return false;
  // Move the unread bytes to the front, then make room for a whole piece.
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    scanned_ -= begin_;
    begin_ = 0;
  }
  if (buffer_.size() - end_ < pieceBytes_) {
    buffer_.resize(std::max(buffer_.size() * kGrowthFactor, end_ + pieceBytes_));
  }
  const std::size_t count = source_.Read(buffer_.data() + end_, pieceBytes_);
  if (count == 0) {
    atEnd_ = true;
    return false;
  }
  end_ += count;
  return true;
}

bool ListReader::NextLine(std::string_view& line) {
  for (;;) {
    const char* data = buffer_.data();
    const void* lf = std::memchr(data + scanned_, '\n', end_ - scanned_);
    if (lf != nullptr) {
      const auto at = static_cast<std::size_t>(static_cast<const char*>(lf) - data);
      line = WithoutCarriageReturn(std::string_view(data + begin_, at - begin_));
      begin_ = scanned_ = at + 1;
      return true;
    }
    scanned_ = end_;
    if (!Fill()) {
      if (begin_ == end_) return false;
      // The last line has no line end.
      line = WithoutCarriageReturn(std::string_view(buffer_.data() + begin_, end_ - begin_));
      begin_ = scanned_ = end_;
      return true;
    }
  }
}

bool ListReader::Next(ListOligo& oligo) {
  std::string_view line;
  // Lines before the first ">" hold one oligo each.
  while (!inRecord_) {
    if (!NextLine(line)) return false;
    if (IsSkipped(line)) continue;
    if (line.front() == kHeaderMark) {
      recordName_.assign(line.substr(1));
      inRecord_ = true;
      break;
    }
    const std::size_t tab = line.find(kNameSeparator);
    oligo.name = tab == std::string_view::npos ? std::string_view() : line.substr(0, tab);
    oligo.sequence = tab == std::string_view::npos ? line : line.substr(tab + 1);
    oligo.position = ++position_;
    oligo.line = line;
    return true;
  }
  // A FASTA record: its sequence lines up to the next ">" line or the end.
  emittedName_.swap(recordName_);
  record_.clear();
  inRecord_ = false;
  while (NextLine(line)) {
    if (IsSkipped(line)) continue;
    if (line.front() == kHeaderMark) {
      recordName_.assign(line.substr(1));
      inRecord_ = true;
      break;
    }
    record_.append(line);
  }
  oligo.name = emittedName_;
  oligo.sequence = record_;
  oligo.position = ++position_;
  oligo.line = {};
  return true;
}

}  // namespace tarsevo::batch
