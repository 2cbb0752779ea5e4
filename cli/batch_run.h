// The batch itself: every FILE in order, each oligo computed on worker
// threads, the rows written in input order.
#pragma once

#include <cstddef>

#include "cli/byte_streams.h"
#include "cli/oligo_row.h"
#include "cli/options.h"

namespace tarsevo::cli {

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
  std::size_t batchRows = 4096;          // oligos per batch at most ...
  std::size_t batchBytes = 1 << 20;      // ... or this many input bytes, whichever comes first
  std::size_t inFlightBytes = 16 << 20;  // input bytes of batches not yet written, at most (but one batch)
};

// Reads every file of the options (standard input when there is none),
// writes the table to streams.output and reports unreadable files on
// streams.errors as "tarsevo-cli: NAME: MESSAGE". A file that fails while
// being read keeps the rows it gave before the failure. Returns the exit
// status; a failure to write the output ends the run, is reported as
// "tarsevo-cli: standard output: MESSAGE" and gives kExitInputError.
int RunBatch(const Options& options, const RowSettings& settings, const RunStreams& streams,
             const RunLimits& limits = {});

}  // namespace tarsevo::cli
