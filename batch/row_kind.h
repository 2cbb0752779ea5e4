// What makes one command's table: which rows the oligos read give, how each
// row is computed and written, and what encloses the rows. The batch run
// (batch_run.h) reads the inputs, cuts the rows into batches for the worker
// threads and writes the results in input order, whatever the kind.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "batch/input_files.h"
#include "batch/row_format.h"

namespace tarsevo::batch {

// An oligo as read: its name, its sequence as the input holds it, its
// phosphate flags (the options', or a sequence file's own), and where it
// stands: its 1-based number among its file's oligos (the name of a list's
// oligo that has none; 1 for a sequence or KESTRAN file), the list line it
// was read from (empty for a FASTA record, a table row or a file of one
// oligo), for a kind that reads a line its own way, and for a table's row
// its second sequence where the table gives pairs.
//   list line "x<TAB>ACGT", 3rd oligo -> {"x", "ACGT", ..., 3, "x<TAB>ACGT"}
//   list line "ACGT", 4th oligo       -> {"4", "ACGT", ..., 4, "ACGT"}
struct InputOligo {
  std::string_view name;
  std::string_view sequence;
  bool phosphate5 = false;
  bool phosphate3 = false;
  std::uint64_t number = 1;
  std::string_view line = {};
  bool tableRow = false;          // a row of a table read by its header
  std::string_view partner = {};  // a table row's second sequence (columns sequence1, sequence2)
  std::string_view note = {};     // what a kind tells its worker about the row (an error found while reading)
};

// The name of an oligo its input leaves unnamed: its number in its file, its
// digits written into `buffer`.
//   12 -> "12"   1 -> "1"
inline std::string_view NumberName(std::uint64_t number, std::array<char, 24>& buffer) {
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
  return std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
}

// A sequence as the modern commands take it: without the spaces and tabs
// around it.
//   "  ACGT\t" -> "ACGT"   "AC GT" -> "AC GT"   " " -> ""
constexpr std::string_view TrimBlanks(std::string_view sequence) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  std::size_t first = 0, end = sequence.size();
  while (first < end && blank(sequence[first])) ++first;
  if (first == end) return sequence.substr(0, 0);
  while (blank(sequence[end - 1])) --end;
  return sequence.substr(first, end - first);
}

// An oligo of a row being computed. The row may rewrite the sequence's bytes
// in place (the window's rows upper-case them).
struct BatchOligo {
  std::string_view name;
  std::span<char> sequence;
  bool phosphate5 = false;
  bool phosphate3 = false;
  std::string_view note = {};  // the kind's note (InputOligo::note)
};

// Where a kind puts the rows it makes of the oligos read: each row one or
// more oligos (at most kMaxOligosPerRow), copied, in the order given.
// Adding may wait while the rows added before are computed and written, so
// memory stays bounded however many rows are added.
class RowSink {
 public:
  static constexpr std::size_t kMaxOligosPerRow = 2;
  virtual void AddRow(std::span<const InputOligo> oligos) = 0;
  // A row that stands for the work of `weight` rows (a block of rows a kind
  // cuts itself, whose worker writes them all), counted so towards the
  // size of a batch: blocks of many cheap rows still spread over the
  // workers.
  virtual void AddWeightedRow(std::span<const InputOligo> oligos, std::size_t weight) {
    static_cast<void>(weight);
    AddRow(oligos);
  }

 protected:
  ~RowSink() = default;
};

class RowBatch;

// The state one worker thread computes rows with.
class RowWorker {
 public:
  virtual ~RowWorker() = default;
  // Appends the row of `oligos` to `out`, or nothing for a row the kind
  // leaves out (a filter's); false when the row carries an error. Exceptions
  // other than out of memory are the row's own to handle.
  virtual bool AppendRow(std::span<const BatchOligo> oligos, std::string& out) = 0;

 protected:
  // A warning about the row being computed, written to standard error
  // ("tarsevo-cli: MESSAGE") in input order unless the run is quiet; it
  // changes neither the rows nor the exit status.
  void Warn(std::string_view message) {
    if (warnings_ != nullptr) warnings_->append(message).append("\n");
  }

 private:
  friend class RowBatch;
  std::string* warnings_ = nullptr;  // the batch's, while it is computed
};

class RowKind {
 public:
  virtual ~RowKind() = default;

  virtual OutputFormat Format() const = 0;
  // Before the first row: the header line(s), or the opening of the JSON
  // document; after the last row: its closing.
  virtual void AppendHeader(std::string& out) const = 0;
  virtual void AppendFooter(std::string& out) const = 0;
  // A worker for one thread; called before any row is added.
  virtual std::unique_ptr<RowWorker> MakeWorker() const = 0;
  // Output bytes to reserve for a batch, per row and per input byte.
  virtual std::size_t OutputBytesPerRow() const = 0;
  virtual std::size_t OutputBytesPerInputByte() const { return 1; }

  // The rows of an oligo read, called for each oligo in input order: by
  // default the oligo's own row. A kind whose rows combine oligos keeps what
  // it needs and adds rows here or at the end.
  virtual void TakeOligo(const InputOligo& oligo, RowSink& rows) { rows.AddRow({&oligo, 1}); }
  // Called once after the last oligo.
  virtual void EndOfInput(RowSink& rows) { static_cast<void>(rows); }
};

}  // namespace tarsevo::batch
