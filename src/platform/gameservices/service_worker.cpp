/*
 * Runs posted calls one by one on a thread and hands their finishes to whoever calls deliver().
 * Each job sits in two queues, one emptied by the worker and one by deliver(), so finishes keep
 * the posting order.
 */
#include "platform/gameservices/service_worker.h"

namespace mz::gameservices {

ServiceWorker::ServiceWorker(bool waitForDue) : waitForDue_(waitForDue), thread_([this] { run(); }) {}

ServiceWorker::~ServiceWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  thread_.join();
}

void ServiceWorker::post(std::function<void()> work, std::function<void()> finish, double due) {
  auto job = std::make_shared<Job>(Job{std::move(work), std::move(finish), due, false});
  pending_.push_back(job);
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void ServiceWorker::deliver(double now) {
  while (!pending_.empty() && pending_.front()->due <= now) {
    std::shared_ptr<Job> job = pending_.front();
    {
      std::unique_lock lock(mutex_);
      // An unfinished front job ends delivery for this frame; with waitForDue_ the frame blocks
      // below instead.
      if (!job->done && !waitForDue_) return;
      doneSignal_.wait(lock, [&] { return job->done; });
    }
    // Removed before its finish runs, so that jobs posted from there queue up behind a consistent
    // front.
    pending_.pop_front();
    job->finish();  // may post more
  }
}

void ServiceWorker::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    std::shared_ptr<Job> job = queue_.front();
    queue_.pop_front();
    lock.unlock();
    // Runs unlocked, so post() and deliver() are not held up by a slow call.
    job->work();
    lock.lock();
    job->done = true;
    doneSignal_.notify_all();
  }
}

}  // namespace mz::gameservices
