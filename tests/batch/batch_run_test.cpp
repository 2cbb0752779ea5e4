// The batch run with a kind of row other than the commands': rows of two
// oligos made after the whole list is read (every pair, as a command over
// pairs of one list makes them) come out complete and in order whatever the
// threads and batches, and the run holds only a bounded number of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "batch/row_format.h"

namespace tarsevo::batch {
namespace {

// Every pair i < j of the list, added once the list is read; a row is
// "NAME_i+NAME_j SEQUENCE_i SEQUENCE_j", and fails when the two sequences are
// equal.
class AllPairs final : public RowKind {
 public:
  OutputFormat Format() const override { return OutputFormat::kTsv; }
  void AppendHeader(std::string& out) const override { out += "pair\n"; }
  void AppendFooter(std::string& out) const override { out += "end\n"; }
  std::size_t OutputBytesPerRow() const override { return 32; }

  std::unique_ptr<RowWorker> MakeWorker() const override {
    class Worker final : public RowWorker {
     public:
      bool AppendRow(std::span<const BatchOligo> oligos, std::string& out) override {
        const std::string_view a(oligos[0].sequence.data(), oligos[0].sequence.size());
        const std::string_view b(oligos[1].sequence.data(), oligos[1].sequence.size());
        out.append(oligos[0].name).append("+").append(oligos[1].name).append(" ");
        out.append(a).append(" ").append(b).append("\n");
        return a != b;
      }
    };
    return std::make_unique<Worker>();
  }

  void TakeOligo(const InputOligo& oligo, RowSink&) override {
    names_.emplace_back(oligo.name);
    sequences_.emplace_back(oligo.sequence);
  }

  void EndOfInput(RowSink& rows) override {
    for (std::size_t i = 0; i < names_.size(); ++i) {
      for (std::size_t j = i + 1; j < names_.size(); ++j) {
        const InputOligo pair[2] = {{names_[i], sequences_[i]}, {names_[j], sequences_[j]}};
        rows.AddRow(pair);
        ++rowsAdded;
      }
    }
  }

  std::size_t rowsAdded = 0;

 private:
  std::vector<std::string> names_;
  std::vector<std::string> sequences_;
};

// Oligo i: "n<i>", a run of 1 to 3 of one base.
std::string Sequence(int i) { return std::string(static_cast<std::size_t>(1 + i % 3), "ACGT"[i % 4]); }

std::string List(int count) {
  std::string list;
  for (int i = 0; i < count; ++i) list += "n" + std::to_string(i) + "\t" + Sequence(i) + "\n";
  return list;
}

std::string ExpectedPairs(int count) {
  std::string out = "pair\n";
  for (int i = 0; i < count; ++i) {
    for (int j = i + 1; j < count; ++j) {
      out += "n" + std::to_string(i) + "+n" + std::to_string(j) + " " + Sequence(i) + " " + Sequence(j) + "\n";
    }
  }
  return out + "end\n";
}

TEST(BatchRun, WritesRowsOfPairsInOrderWhateverTheBatching) {
  constexpr int kOligos = 60;
  for (const RunLimits limits :
       {RunLimits{.workerThreads = 1},
        RunLimits{.workerThreads = 3, .batchRows = 1, .batchBytes = 1, .inFlightBytes = 1},
        RunLimits{.workerThreads = 2, .batchRows = 7, .batchBytes = 50, .inFlightBytes = 300}}) {
    AllPairs kind;
    StringByteSource input(List(kOligos));
    StringByteSink output;
    StringByteSink errors;
    // n0 and n12 have the same sequence: that pair's row fails.
    EXPECT_EQ(RunRows(kind, {}, {input, output, errors}, limits), kExitRowFailed);
    EXPECT_EQ(output.Text(), ExpectedPairs(kOligos)) << limits.workerThreads << " threads";
    EXPECT_EQ(errors.Text(), "");
  }
}

// Standard output that notes, at every write, how many rows had been added
// and not yet written.
class RowsInFlight final : public ByteSink {
 public:
  explicit RowsInFlight(const AllPairs& kind) : kind_(kind) {}
  void Write(std::string_view bytes) override {
    written_ += static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    most_ = std::max(most_, kind_.rowsAdded + 1 - std::min(written_, kind_.rowsAdded + 1));
  }
  void Flush() override {}
  std::size_t Most() const { return most_; }
  std::size_t Written() const { return written_; }

 private:
  const AllPairs& kind_;
  std::size_t written_ = 0;  // lines, the header's among them
  std::size_t most_ = 0;
};

TEST(BatchRun, HoldsABoundedNumberOfGeneratedRows) {
  constexpr int kOligos = 400;  // 79,800 pairs
  constexpr RunLimits kLimits{.workerThreads = 2, .batchRows = 64};
  AllPairs kind;
  StringByteSource input(List(kOligos));
  RowsInFlight output(kind);
  StringByteSink errors;
  RunRows(kind, {}, {input, output, errors}, kLimits);
  EXPECT_EQ(output.Written(), std::size_t{kOligos} * (kOligos - 1) / 2 + 2);
  // Two batches per worker waiting or in work, one being written, one being filled.
  EXPECT_LE(output.Most(), (kLimits.workerThreads * 2 + 2) * kLimits.batchRows);
}

// JSON-like rows of which the worker leaves out those whose sequence starts
// with "-": the rows written are joined by one separator each, whichever
// batches the left-out rows fall in.
class SomeRowsLeftOut final : public RowKind {
 public:
  OutputFormat Format() const override { return OutputFormat::kJson; }
  void AppendHeader(std::string& out) const override { out += "["; }
  void AppendFooter(std::string& out) const override { out += "]"; }
  std::size_t OutputBytesPerRow() const override { return 8; }

  std::unique_ptr<RowWorker> MakeWorker() const override {
    class Worker final : public RowWorker {
     public:
      bool AppendRow(std::span<const BatchOligo> oligos, std::string& out) override {
        const std::string_view sequence(oligos[0].sequence.data(), oligos[0].sequence.size());
        if (!sequence.starts_with("-")) out.append(sequence);
        return true;
      }
    };
    return std::make_unique<Worker>();
  }
};

TEST(BatchRun, JoinsOnlyTheRowsWritten) {
  // clang-format off
  const struct {
    const char* list;
    const char* out;
  } kCases[] = {
      {"", "[]"},
      {"-a\n-b\n-c\n", "[]"},
      {"a\nb\nc\n", "[a,b,c]"},
      {"-a\nb\n-c\n-d\ne\n-f\n", "[b,e]"},
      {"a\n-b\n-c\n-d\n-e\n-f\n-g\nh\n", "[a,h]"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    for (const RunLimits limits : {RunLimits{.workerThreads = 1}, RunLimits{.workerThreads = 2, .batchRows = 1},
                                   RunLimits{.workerThreads = 2, .batchRows = 2}}) {
      SomeRowsLeftOut kind;
      StringByteSource input(c.list);
      StringByteSink output;
      StringByteSink errors;
      EXPECT_EQ(RunRows(kind, {}, {input, output, errors}, limits), kExitSuccess);
      EXPECT_EQ(output.Text(), c.out) << c.list << " in batches of " << limits.batchRows;
    }
  }
}

// Each oligo's number in its file and the list line it came from, as a kind
// that reads lines its own way sees them.
class OligoPlaces final : public RowKind {
 public:
  OutputFormat Format() const override { return OutputFormat::kTsv; }
  void AppendHeader(std::string&) const override {}
  void AppendFooter(std::string&) const override {}
  std::size_t OutputBytesPerRow() const override { return 8; }
  std::unique_ptr<RowWorker> MakeWorker() const override { return nullptr; }
  void TakeOligo(const InputOligo& oligo, RowSink&) override {
    places.push_back(std::string(oligo.name) + "|" + std::to_string(oligo.number) + "|" + std::string(oligo.line));
  }
  std::vector<std::string> places;
};

TEST(BatchRun, GivesEachOligoItsNumberAndLine) {
  OligoPlaces kind;
  StringByteSource input("# pairs\nAC\tGT\n\nx\tAC\tGT\nACGT\n>f\nAC\tGT\n");
  StringByteSink output;
  StringByteSink errors;
  RunRows(kind, {}, {input, output, errors}, {.workerThreads = 1});
  EXPECT_EQ(kind.places, (std::vector<std::string>{"AC|1|AC\tGT", "x|2|x\tAC\tGT", "3|3|ACGT", "f|4|"}));
}

}  // namespace
}  // namespace tarsevo::batch
