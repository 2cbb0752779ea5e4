// A batch computed on all cores: the items cut into chunks that worker
// threads take in turn, each worker with a state of its own (its prepared
// conditions, its calculator). The caller's thread works too, so a batch of
// one chunk starts no thread. Called without the GIL: the jobs touch no
// Python object but the rows their own items fill.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace tarsevo::python {

// The worker threads of a batch, as tarsevo-cli has them: one per processor,
// 1 to 8.
inline unsigned WorkerCount() { return std::clamp(std::thread::hardware_concurrency(), 1u, 8u); }

// The workers a batch of `count` items in chunks of `chunk` needs: one per
// chunk, at most WorkerCount().
//   (10, 1024) -> 1   (1000000, 1024) -> WorkerCount()   (0, 1024) -> 0
inline std::size_t WorkersFor(std::size_t count, std::size_t chunk) {
  return std::min<std::size_t>(WorkerCount(), (count + chunk - 1) / chunk);
}

// Runs job(states[w], begin, end) over [0, count) in chunks of `chunk`
// items, worker w on states[w], on states.size() workers (the caller's
// thread the first of them; fewer when the system cannot start a thread).
// Returns when every chunk is done; rethrows the first exception a job threw
// (out of memory).
template <typename State, typename Job>
void ForChunks(std::size_t count, std::size_t chunk, std::vector<State>& states, Job job) {
  const std::size_t chunks = (count + chunk - 1) / chunk;
  if (chunks == 0 || states.empty()) return;
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureMutex;
  const auto work = [&](State& state) {
    try {
      for (std::size_t c = next++; c < chunks; c = next++) job(state, c * chunk, std::min(count, (c + 1) * chunk));
    } catch (...) {
      const std::lock_guard lock(failureMutex);
      if (!failure) failure = std::current_exception();
      next = chunks;  // the others stop after their chunk
    }
  };
  std::vector<std::thread> threads;
  try {
    for (std::size_t w = 1; w < states.size(); ++w) threads.emplace_back(work, std::ref(states[w]));
  } catch (const std::system_error&) {
    // No more threads to be had: the ones started and this one do the work.
  }
  work(states.front());
  for (std::thread& t : threads) t.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace tarsevo::python
