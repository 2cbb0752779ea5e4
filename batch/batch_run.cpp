#include "batch/batch_run.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "batch/error_text.h"
#include "batch/input_files.h"
#include "batch/list_reader.h"
#include "batch/ordered_workers.h"
#include "batch/row_batch.h"
#include "batch/row_format.h"
#include "files/file_error.h"

namespace tarsevo::batch {
namespace {

constexpr std::string_view kProgramName = "tarsevo-cli";
constexpr std::string_view kStandardInputLabel = "standard input";
constexpr unsigned kMaxWorkers = 8;              // beyond this, reading and writing the rows is the limit
constexpr unsigned kBatchesPerWorker = 2;        // batches waiting for or in work, per worker
constexpr std::size_t kReusableBatchGrowth = 2;  // kept for reuse up to twice the batch size

// The worker threads to use: the limit's count, else one per processor, 1 to 8.
unsigned WorkerCount(const RunLimits& limits) {
  if (limits.workerThreads != 0) return limits.workerThreads;
  return std::clamp(std::thread::hardware_concurrency(), 1u, kMaxWorkers);
}

// A failure to write the output: it ends the run, whichever file is being read.
class OutputFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// True for a name made only of the letters of bases and IUPAC codes, such as
// a sequence typed where a file was expected: "GACCCCAAAATCAGCGAAAT".
bool CouldBeASequence(std::string_view name) {
  constexpr std::string_view kLetters = "ACGTUNRYSWKMBDHVacgtunryswkmbdhv";
  return name.size() >= 4 && name.find_first_not_of(kLetters) == std::string_view::npos;
}

// One worker state per thread.
std::vector<std::unique_ptr<RowWorker>> MakeWorkers(const RowKind& kind, unsigned count) {
  std::vector<std::unique_ptr<RowWorker>> workers;
  workers.reserve(count);
  for (unsigned i = 0; i < count; ++i) workers.push_back(kind.MakeWorker());
  return workers;
}

// One run over all the files.
class BatchRunner final : public RowSink {
 public:
  BatchRunner(RowKind& kind, const BatchInputs& inputs, const RunStreams& streams, const RunLimits& limits)
      : kind_(kind),
        inputs_(inputs),
        streams_(streams),
        limits_(limits),
        separator_(RowSeparator(kind.Format())),
        bytesPerRow_(kind.OutputBytesPerRow()),
        bytesPerInputByte_(kind.OutputBytesPerInputByte()),
        workerCount_(WorkerCount(limits)),
        rowWorkers_(MakeWorkers(kind, workerCount_)),
        workers_(workerCount_ > 1 ? workerCount_ : 0, [this](RowBatch& batch, unsigned worker) {
          batch.Compute(*rowWorkers_[worker], separator_, bytesPerRow_, bytesPerInputByte_);
        }) {}

  void AddRow(std::span<const InputOligo> oligos) override { AddWeightedRow(oligos, 1); }

  void AddWeightedRow(std::span<const InputOligo> oligos, std::size_t weight) override {
    if (!current_) current_ = NewBatch();
    current_->Add(oligos, weight);
    if (current_->Weight() >= limits_.batchRows || current_->InputBytes() >= limits_.batchBytes) SubmitCurrent();
  }

  int Run() {
    try {
      std::string header;
      kind_.AppendHeader(header);
      Output(header);
      ReadSequences();
      if (inputs_.files.empty() && inputs_.sequences.empty()) {
        ReadFile(std::string(kStandardInputName));
      } else {
        for (const std::string& file : inputs_.files) ReadFile(file);
      }
      if (oligosRead_ == 0 && !inputFailed_) Report({}, "no oligo in the input");
      kind_.EndOfInput(*this);
      SubmitCurrent();
      while (std::unique_ptr<RowBatch> batch = workers_.TakeOldest()) WriteBatch(std::move(batch));
      std::string footer;
      kind_.AppendFooter(footer);
      Output(footer);
      try {
        streams_.output.Flush();
      } catch (const FileError& e) {
        throw OutputFailed(ErrorText(e));
      }
    } catch (const OutputFailed& e) {
      Report("standard output", e.what());
      return kExitInputError;
    }
    if (inputFailed_) return kExitInputError;
    return failedRows_ != 0 ? kExitRowFailed : kExitSuccess;
  }

 private:
  void ReadFile(const std::string& file) {
    const InputType type = ResolveInputType(file, inputs_.type);
    try {
      if (type == InputType::kList) {
        ReadList(file);
      } else {
        const FileOligo oligo =
            ReadSingleOligoFile(file, type, inputs_.phosphate5, inputs_.phosphate3, streams_.standardInput);
        const std::string name = OligoNameOfFile(file);
        Take({name, oligo.sequence, oligo.phosphate5, oligo.phosphate3, 1, {}});
      }
    } catch (const FileError& e) {
      std::string message = ErrorText(e);
      if (e.kind() == FileErrorKind::kFileNotFound && CouldBeASequence(file))
        message += " (to give a sequence on the command line, use --seq " + file + ")";
      Report(file == kStandardInputName ? kStandardInputLabel : std::string_view(file), message);
      inputFailed_ = true;
    }
  }

  // The --seq values, each a line of a list.
  void ReadSequences() {
    std::array<char, 24> digits;
    for (std::size_t i = 0; i < inputs_.sequences.size(); ++i) {
      const std::string_view line = inputs_.sequences[i];
      const std::size_t tab = line.find('\t');
      const std::string_view name = tab == std::string_view::npos ? NumberName(i + 1, digits) : line.substr(0, tab);
      const std::string_view sequence = tab == std::string_view::npos ? line : line.substr(tab + 1);
      Take({name, sequence, inputs_.phosphate5, inputs_.phosphate3, i + 1, line});
    }
  }

  void Take(const InputOligo& oligo) {
    ++oligosRead_;
    kind_.TakeOligo(oligo, *this);
  }

  void ReadList(const std::string& file) {
    std::optional<FileByteSource> opened;
    if (file != kStandardInputName) opened.emplace(file);
    ByteSource& source = opened ? static_cast<ByteSource&>(*opened) : streams_.standardInput;
    ListReader reader(source);
    ListOligo oligo;
    std::array<char, 24> digits;
    while (reader.Next(oligo)) {
      const std::string_view name = oligo.name.empty() ? NumberName(oligo.position, digits) : oligo.name;
      Take({name, oligo.sequence, inputs_.phosphate5, inputs_.phosphate3, oligo.position, oligo.line, oligo.tableRow,
            oligo.partner});
    }
  }

  // Hands the batch being filled to the workers, then writes what is done,
  // waiting while too much is in flight.
  void SubmitCurrent() {
    if (!current_) return;
    inFlightBytes_ += current_->InputBytes();
    workers_.Submit(std::move(current_));
    while (std::unique_ptr<RowBatch> done = workers_.TakeOldestIfDone()) WriteBatch(std::move(done));
    while (workers_.Pending() > 1 &&
           (inFlightBytes_ > limits_.inFlightBytes || workers_.Pending() > workerCount_ * kBatchesPerWorker)) {
      WriteBatch(workers_.TakeOldest());
    }
  }

  // Writes a computed batch's rows, then keeps the batch for reuse.
  void WriteBatch(std::unique_ptr<RowBatch> batch) {
    inFlightBytes_ -= batch->InputBytes();
    batch->RethrowFailure();
    if (!batch->Output().empty()) {
      if (anyRowWritten_) Output(separator_);
      Output(batch->Output());
      anyRowWritten_ = true;
    }
    failedRows_ += batch->FailedRows();
    if (!inputs_.quiet && !batch->Warnings().empty()) ReportLines(batch->Warnings());
    // A batch that grew for a long sequence is dropped rather than kept.
    if (batch->InputBytes() <= limits_.batchBytes * kReusableBatchGrowth) {
      batch->Clear();
      spareBatches_.push_back(std::move(batch));
    }
  }

  // An empty batch, reusing the buffers of a written one where there is one.
  std::unique_ptr<RowBatch> NewBatch() {
    if (spareBatches_.empty()) return std::make_unique<RowBatch>();
    std::unique_ptr<RowBatch> batch = std::move(spareBatches_.back());
    spareBatches_.pop_back();
    return batch;
  }

  // Writes to the output; a failure there throws OutputFailed, so that it is
  // not taken for a failure of the file being read.
  void Output(std::string_view bytes) {
    try {
      streams_.output.Write(bytes);
    } catch (const FileError& e) {
      throw OutputFailed(ErrorText(e));
    }
  }

  // Writes each line of `lines` as "tarsevo-cli: LINE".
  void ReportLines(std::string_view lines) noexcept {
    for (std::size_t end; (end = lines.find('\n')) != std::string_view::npos; lines.remove_prefix(end + 1))
      Report({}, lines.substr(0, end));
  }

  // Writes "tarsevo-cli: NAME: MESSAGE" (without a name "tarsevo-cli:
  // MESSAGE") to the error stream; a failure to write there is ignored, as
  // there is nowhere left to report it.
  void Report(std::string_view name, std::string_view message) noexcept {
    try {
      std::string line;
      line.append(kProgramName).append(": ");
      if (!name.empty()) line.append(name).append(": ");
      line.append(message).append("\n");
      streams_.errors.Write(line);
      streams_.errors.Flush();
    } catch (...) {
    }
  }

  RowKind& kind_;
  const BatchInputs& inputs_;
  const RunStreams& streams_;
  RunLimits limits_;
  std::string_view separator_;
  std::size_t bytesPerRow_;
  std::size_t bytesPerInputByte_;
  unsigned workerCount_;
  std::vector<std::unique_ptr<RowWorker>> rowWorkers_;
  OrderedWorkers<RowBatch> workers_;  // after rowWorkers_: its threads use them
  std::unique_ptr<RowBatch> current_;
  std::vector<std::unique_ptr<RowBatch>> spareBatches_;
  std::size_t inFlightBytes_ = 0;
  bool anyRowWritten_ = false;
  std::size_t failedRows_ = 0;
  bool inputFailed_ = false;
  std::uint64_t oligosRead_ = 0;
};

}  // namespace

int RunRows(RowKind& kind, const BatchInputs& inputs, const RunStreams& streams, const RunLimits& limits) {
  return BatchRunner(kind, inputs, streams, limits).Run();
}

}  // namespace tarsevo::batch
