// The batch itself, for any command's rows: every FILE in order, the rows
// computed on worker threads, written in input order, in bounded memory.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "batch/byte_streams.h"
#include "batch/input_files.h"
#include "batch/row_format.h"
#include "batch/row_kind.h"

namespace tarsevo::batch {

// Exit statuses.
inline constexpr int kExitSuccess = 0;     // every row computed
inline constexpr int kExitRowFailed = 1;   // at least one row carries an error
inline constexpr int kExitInputError = 2;  // a file could not be read, or a usage error

struct RunStreams {
  ByteSource& standardInput;
  ByteSink& output;
  ByteSink& errors;
};

// How the work is cut up; the defaults suit the program, tests use small ones.
struct RunLimits {
  unsigned workerThreads = 0;            // 0: one per processor, at most 8
  std::size_t batchRows = 4096;          // rows (their weights) per batch at most ...
  std::size_t batchBytes = 1 << 20;      // ... or this many bytes of oligos, whichever comes first
  std::size_t inFlightBytes = 16 << 20;  // bytes of oligos of batches not yet written, at most (but one batch)
};

// What a batch reads: the files in order (standard input when there is
// none), how they are read, and the phosphate flags of the oligos of lists
// and KESTRAN files (a sequence file has its own).
struct BatchInputs {
  std::vector<std::string> files;
  InputType type = InputType::kByName;
  bool phosphate5 = false;
  bool phosphate3 = false;
  // Oligos given on the command line (--seq), each read as a line of a list
  // ("SEQUENCE" or "NAME<TAB>SEQUENCE") and named by its number among them
  // when unnamed; they come before the files, and with them standard input
  // is read only when named as a file.
  std::vector<std::string> sequences;
  bool quiet = false;  // no warnings
};

// Reads every file of the inputs, hands each oligo to the kind, which adds
// its rows; writes the kind's header, the rows and its footer to
// streams.output and reports unreadable files on streams.errors as
// "tarsevo-cli: NAME: MESSAGE" (for a missing file whose name could be a
// sequence, with the hint to give it with --seq), and an input without a
// single oligo as "tarsevo-cli: no oligo in the input" (the exit status
// unchanged). A file that fails while being read keeps the
// rows it gave before the failure. Returns the exit status; a failure to
// write the output ends the run, is reported as "tarsevo-cli: standard
// output: MESSAGE" and gives kExitInputError. Memory: the batches in flight
// (RunLimits) and what the kind keeps.
int RunRows(RowKind& kind, const BatchInputs& inputs, const RunStreams& streams, const RunLimits& limits = {});

}  // namespace tarsevo::batch
