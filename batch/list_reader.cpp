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
inline bool IsSkipped(std::string_view line) {
  if (line.empty()) return true;
  const char first = line.front();
  if (first != ' ' && first != '\t') return first == kCommentMark;
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// The line without one CR at its end: "AC\r" -> "AC", "AC" -> "AC".
std::string_view WithoutCarriageReturn(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kQuote = '"';

// A column's name as a header gives it, without the blanks around it and in
// lower case: " Seq " -> "seq".
std::string ColumnName(std::string_view field) {
  const std::size_t first = field.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  field = field.substr(first, field.find_last_not_of(" \t") - first + 1);
  std::string name(field);
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return name;
}

// Splits a line at `separator`, each field unquoted where it is quoted; a
// quote left open makes `open` true and the field runs on (the caller joins
// the next line with a line break).
//   ("a,\"b,c\",d", ',') -> {"a", "b,c", "d"}   ("\"say \"\"x\"\"\"", ',') -> {"say \"x\""}
void SplitFields(std::string_view line, char separator, std::vector<std::string>& fields, bool& open) {
  std::size_t i = 0;
  if (!open) fields.emplace_back();
  while (i <= line.size()) {
    std::string& field = fields.back();
    if (open) {
      // Inside quotes: up to the closing quote; a doubled quote is one quote.
      while (i < line.size()) {
        if (line[i] == kQuote) {
          if (i + 1 < line.size() && line[i + 1] == kQuote) {
            field += kQuote;
            i += 2;
            continue;
          }
          open = false;
          ++i;
          break;
        }
        field += line[i++];
      }
      if (open) return;  // the field goes on in the next line
    }
    // Outside quotes: up to the separator.
    while (i < line.size() && line[i] != separator) {
      if (line[i] == kQuote && field.empty()) {
        open = true;
        ++i;
        break;
      }
      field += line[i++];
    }
    if (open) continue;
    if (i >= line.size()) return;
    ++i;  // the separator
    fields.emplace_back();
  }
}

}  // namespace

bool ListReader::StartTable(std::string_view line) {
  separator_ = line.find('\t') != std::string_view::npos ? '\t' : ',';
  fields_.clear();
  bool open = false;
  SplitFields(line, separator_, fields_, open);
  std::size_t sequence1 = kNoColumn;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const std::string name = ColumnName(fields_[i]);
    if ((name == "sequence" || name == "seq") && sequenceColumn_ == kNoColumn) sequenceColumn_ = i;
    if ((name == "name" || name == "id") && nameColumn_ == kNoColumn) nameColumn_ = i;
    if ((name == "sequence1" || name == "seq1") && sequence1 == kNoColumn) sequence1 = i;
    if ((name == "sequence2" || name == "seq2") && partnerColumn_ == kNoColumn) partnerColumn_ = i;
  }
  if (sequenceColumn_ == kNoColumn && sequence1 != kNoColumn && partnerColumn_ != kNoColumn) {
    sequenceColumn_ = sequence1;
  } else {
    partnerColumn_ = kNoColumn;
  }
  if (sequenceColumn_ == kNoColumn) {
    nameColumn_ = kNoColumn;
    return false;
  }
  inTable_ = true;
  return true;
}

void ListReader::ReadRecord(std::string_view line) {
  fields_.clear();
  bool open = false;
  SplitFields(line, separator_, fields_, open);
  std::string_view next;
  while (open && NextLine(next)) {
    fields_.back() += '\n';
    SplitFields(next, separator_, fields_, open);
  }
}

bool ListReader::NextTableRow(ListOligo& oligo) {
  std::string_view line;
  for (;;) {
    if (!NextLine(line)) return false;
    ReadRecord(line);
    if (std::any_of(fields_.begin(), fields_.end(), [](const std::string& f) { return !f.empty(); })) break;
  }
  const auto field = [this](std::size_t column) {
    return column < fields_.size() ? std::string_view(fields_[column]) : std::string_view();
  };
  oligo.name = field(nameColumn_);
  oligo.sequence = field(sequenceColumn_);
  oligo.partner = field(partnerColumn_);
  oligo.position = ++position_;
  oligo.line = {};
  oligo.tableRow = true;
  return true;
}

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
  if (inTable_) return NextTableRow(oligo);
  std::string_view line;
  // Lines before the first ">" hold one oligo each.
  while (!inRecord_) {
    if (!NextLine(line)) return false;
    if (!started_) [[unlikely]] {
      if (line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
      if (IsSkipped(line)) continue;
      started_ = true;
      if (line.front() != kHeaderMark && StartTable(line)) return NextTableRow(oligo);
    }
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
    oligo.tableRow = false;
    oligo.partner = {};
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
  oligo.tableRow = false;
  oligo.partner = {};
  return true;
}

}  // namespace tarsevo::batch
