// One background thread that runs the layer's backend calls in order, and the main thread's side
// that runs each call's finish, in the same order, once the call is done and its simulated
// latency has passed.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace mz::gameservices {

class ServiceWorker {
 public:
  // `waitForDue`: a finish that is due waits for its call (runs on a virtual frame clock, where
  // results must land on the same frame every time); else it is only taken once done.
  explicit ServiceWorker(bool waitForDue);
  ~ServiceWorker();  // lets the running call end, drops the rest
  ServiceWorker(const ServiceWorker&) = delete;
  ServiceWorker& operator=(const ServiceWorker&) = delete;

  // `work` runs on the worker thread; `finish` on the main thread, at deliver() from `due` on.
  void post(std::function<void()> work, std::function<void()> finish, double due);
  // Main thread: runs the finishes that are due and done, oldest first.
  void deliver(double now);
  bool idle() const { return pending_.empty(); }

 private:
  struct Job {
    std::function<void()> work;
    std::function<void()> finish;
    double due = 0.0;
    bool done = false;  // guarded by mutex_
  };
  void run();

  bool waitForDue_;
  std::deque<std::shared_ptr<Job>> pending_;  // main thread
  std::deque<std::shared_ptr<Job>> queue_;    // guarded by mutex_
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable doneSignal_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace mz::gameservices
