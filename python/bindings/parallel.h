// A batch computed on all cores: the items cut into chunks that worker
// threads take in turn, each worker with a state of its own (its prepared
// conditions, its calculator). The jobs run without the GIL and touch no
// Python object but the rows of their own items.
//
// The items may be made while the workers compute (ChunkFeed): the caller's
// thread makes the rows under the GIL, chunk after chunk, and each worker
// takes a chunk as soon as it is made; then the caller's thread releases the
// GIL and works too.
#pragma once

#include <algorithm>
#include <condition_variable>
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

// The chunks of items as they are made: the maker says how many items are
// ready; each worker asks for the next chunk and waits until it is made.
class ChunkFeed {
 public:
  explicit ChunkFeed(std::size_t chunk) : chunk_(chunk) {}

  // The maker's side: the first `made` items are ready.
  void Made(std::size_t made) {
    {
      const std::lock_guard lock(mutex_);
      made_ = made;
    }
    ready_.notify_all();
  }
  // No item comes after the first `total`.
  void Finish(std::size_t total) {
    {
      const std::lock_guard lock(mutex_);
      made_ = total;
      finished_ = true;
    }
    ready_.notify_all();
  }
  // Nothing more is handed out: the workers stop after their chunk.
  void Stop() {
    {
      const std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    ready_.notify_all();
  }

  // A worker's side: the next chunk [begin, end) once it is made; false when
  // every chunk has been handed out.
  bool Next(std::size_t& begin, std::size_t& end) {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [&] { return stopped_ || finished_ || made_ >= next_ + chunk_; });
    begin = next_;
    if (stopped_ || begin >= made_) return false;
    end = std::min(made_, begin + chunk_);
    next_ = end;
    return true;
  }

 private:
  const std::size_t chunk_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::size_t made_ = 0;
  std::size_t next_ = 0;
  bool finished_ = false;
  bool stopped_ = false;
};

// Worker threads on states[1..] running job(state, begin, end) on the feed's
// chunks; Work() runs states[0] on the caller's thread, Join() waits for them
// all and rethrows the first exception a job threw (out of memory). The
// threads are joined in the destructor too, so a failure of the maker stops
// them (Stop) and waits for them before it is passed on.
template <typename State, typename Job>
class ChunkWorkers {
 public:
  ChunkWorkers(ChunkFeed& feed, std::vector<State>& states, Job job) : feed_(feed), states_(states), job_(job) {
    try {
      for (std::size_t w = 1; w < states_.size(); ++w) threads_.emplace_back([this, w] { Work(w); });
    } catch (const std::system_error&) {
      // No more threads to be had: the ones started and the caller's do the work.
    }
  }
  ChunkWorkers(const ChunkWorkers&) = delete;
  ChunkWorkers& operator=(const ChunkWorkers&) = delete;
  ~ChunkWorkers() {
    feed_.Stop();
    for (std::thread& t : threads_) t.join();
  }

  // The caller's share, then the wait for the others.
  void WorkAndJoin() {
    if (!states_.empty()) Work(0);
    for (std::thread& t : threads_) t.join();
    threads_.clear();
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  void Work(std::size_t w) {
    try {
      std::size_t begin = 0, end = 0;
      while (feed_.Next(begin, end)) job_(states_[w], begin, end);
    } catch (...) {
      {
        const std::lock_guard lock(failureMutex_);
        if (!failure_) failure_ = std::current_exception();
      }
      feed_.Stop();
    }
  }

  ChunkFeed& feed_;
  std::vector<State>& states_;
  Job job_;
  std::mutex failureMutex_;
  std::exception_ptr failure_;
  std::vector<std::thread> threads_;  // last: started once everything else exists
};

// Runs job(states[w], begin, end) over [0, count) in chunks of `chunk`
// items on states.size() workers, the caller's thread the first of them.
// Returns when every chunk is done; rethrows the first exception a job threw.
template <typename State, typename Job>
void ForChunks(std::size_t count, std::size_t chunk, std::vector<State>& states, Job job) {
  ChunkFeed feed(chunk);
  feed.Finish(count);
  ChunkWorkers<State, Job> workers(feed, states, job);
  workers.WorkAndJoin();
}

}  // namespace tarsevo::python
