// Long work off the window thread: one worker thread takes jobs in the order they were
// given, and what it makes reaches the window thread in the same order through a mailbox.
//
//   auto* w = new tk::Worker<Job, Result>(
//       [](Job& job, const std::function<void(Result)>& emit) { ... emit(result); ... },
//       [](std::vector<Result>& results) { ... on the window thread ... });
//   w->add(job);
//
// Made with new and never destroyed: at the program's end the thread may still be inside
// a job, and nothing it touches may be freed under it. stop() says whether it is.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "toolkit/mailbox.h"

namespace tk {

template <class Job, class Result>
class Worker {
 public:
  using Emit = std::function<void(Result)>;
  using Work = std::function<void(Job&, const Emit&)>;
  using Deliver = std::function<void(std::vector<Result>&)>;

  // `deliver` gets at most `batch` results at a time, so a worker far ahead of the window
  // thread never holds it up for long; the rest follow in the next message. Results are
  // handed over at most every few dozen milliseconds (tk::Mailbox), not one by one.
  Worker(Work work, Deliver deliver, size_t batch = 2000)
      : work_(std::move(work)), deliver_(std::move(deliver)), batch_(batch) {}
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // The window thread. The thread starts with the first job.
  void add(Job job) {
    std::vector<Job> one;
    one.push_back(std::move(job));
    add(std::move(one));
  }
  void add(std::vector<Job> jobs) {
    if (jobs.empty()) return;
    if (!mailbox_.handle()) mailbox_.open([this] { collect(); });
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
    for (Job& job : jobs) jobs_.push_back(std::move(job));
    if (!started_) {
      started_ = true;
      std::thread([this] { run(); }).detach();
    }
    wake_.notify_one();
  }

  // The window thread: drops the jobs not yet started (the one under way finishes);
  // returns how many.
  template <class Pred>
  size_t dropJobsIf(Pred pred) {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t dropped = 0;
    for (auto it = jobs_.begin(); it != jobs_.end();) {
      if (pred(*it)) {
        it = jobs_.erase(it);
        ++dropped;
      } else {
        ++it;
      }
    }
    return dropped;
  }

  // The window thread: while held, no job starts (the one under way finishes); jobs given
  // meanwhile wait for the hold to end.
  void hold(bool held) {
    std::lock_guard<std::mutex> lock(mutex_);
    held_ = held;
    if (!held) wake_.notify_one();
  }

  // Whether jobs wait, one is under way, or results wait for the window thread.
  bool busy() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !jobs_.empty() || working_ || !results_.empty();
  }

  // The window thread: hands over what is finished now, without waiting for the message
  // (one batch; collectAll: everything).
  void collectAll() {
    while (hasResults()) collect();
  }
  void collect() {
    std::vector<Result> ready;
    bool more = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      size_t n = results_.size() < batch_ ? results_.size() : batch_;
      ready.reserve(n);
      for (size_t i = 0; i < n; ++i) {
        ready.push_back(std::move(results_.front()));
        results_.pop_front();
      }
      more = !results_.empty();
    }
    if (more) mailbox_.post();
    if (!ready.empty()) deliver_(ready);
  }

  bool hasResults() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !results_.empty();
  }

  // The window thread, at the program's end: no job starts any more. True when none is
  // under way either, so the program may end the ordinary way.
  bool stop() {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    jobs_.clear();
    wake_.notify_one();
    return !working_;
  }

 private:
  void run() {
    const Emit emit = [this](Result r) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        results_.push_back(std::move(r));
      }
      mailbox_.post();
    };
    for (;;) {
      Job job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        working_ = false;
        wake_.wait(lock, [this] { return stopping_ || (!held_ && !jobs_.empty()); });
        if (stopping_) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
        working_ = true;
      }
      work_(job, emit);
    }
  }

  Work work_;
  Deliver deliver_;
  size_t batch_;
  Mailbox mailbox_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::deque<Result> results_;
  bool started_ = false, working_ = false, stopping_ = false, held_ = false;
};

}  // namespace tk
