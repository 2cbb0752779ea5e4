// Worker threads that run one job on each submitted item and hand the items
// back in the order they were submitted, whichever finishes first.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tarsevo::batch {

template <typename Item>
class OrderedWorkers {
 public:
  // The job gets the item and the index of the worker running it (0 to
  // threads - 1), so each worker can keep state of its own. The job must not
  // throw. With 0 threads the job runs inside Submit, as worker 0.
  using Job = std::function<void(Item&, unsigned worker)>;

  OrderedWorkers(unsigned threads, Job job) : job_(std::move(job)) {
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this, i] { Work(i); });
  }

  ~OrderedWorkers() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    workAvailable_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  OrderedWorkers(const OrderedWorkers&) = delete;
  OrderedWorkers& operator=(const OrderedWorkers&) = delete;

  void Submit(std::unique_ptr<Item> item) {
    if (threads_.empty()) {
      job_(*item, 0);
      order_.push_back({std::move(item), true});
      return;
    }
    {
      const std::lock_guard lock(mutex_);
      order_.push_back({std::move(item), false});
      todo_.push_back(&order_.back());
    }
    workAvailable_.notify_one();
  }

  // Items submitted and not yet taken back.
  std::size_t Pending() const {
    const std::lock_guard lock(mutex_);
    return order_.size();
  }

  // The oldest item once its job has run, waiting for it; null when no item
  // is pending.
  std::unique_ptr<Item> TakeOldest() { return Take(true); }

  // The oldest item if its job has already run, else null, without waiting.
  std::unique_ptr<Item> TakeOldestIfDone() { return Take(false); }

 private:
  struct Slot {
    std::unique_ptr<Item> item;
    bool done;
  };

  std::unique_ptr<Item> Take(bool wait) {
    std::unique_lock lock(mutex_);
    if (order_.empty()) return nullptr;
    if (wait) {
      itemDone_.wait(lock, [this] { return order_.front().done; });
    } else if (!order_.front().done) {
      return nullptr;
    }
    std::unique_ptr<Item> item = std::move(order_.front().item);
    order_.pop_front();
    return item;
  }

  void Work(unsigned worker) {
    for (;;) {
      Slot* slot = nullptr;
      {
        std::unique_lock lock(mutex_);
        workAvailable_.wait(lock, [this] { return stopping_ || !todo_.empty(); });
        if (todo_.empty()) return;
        slot = todo_.front();
        todo_.pop_front();
      }
      job_(*slot->item, worker);
      {
        const std::lock_guard lock(mutex_);
        slot->done = true;
      }
      itemDone_.notify_all();
    }
  }

  Job job_;
  mutable std::mutex mutex_;
  std::condition_variable workAvailable_;
  std::condition_variable itemDone_;
  std::list<Slot> order_;  // submitted, not yet taken, oldest first
  std::list<Slot*> todo_;  // waiting for a worker, oldest first
  bool stopping_ = false;
  std::vector<std::thread> threads_;  // last: started once everything else exists
};

}  // namespace tarsevo::batch
