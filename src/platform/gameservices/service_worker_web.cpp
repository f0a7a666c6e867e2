// The browser build has no threads: each call runs as it is posted, and its finish still waits for
// deliver() and its due time, so the game sees results on the frames it would see them otherwise.
#include "platform/gameservices/service_worker.h"

namespace mz::gameservices {

ServiceWorker::ServiceWorker(bool waitForDue) : waitForDue_(waitForDue) {}

ServiceWorker::~ServiceWorker() = default;

void ServiceWorker::post(std::function<void()> work, std::function<void()> finish, double due) {
  work();
  pending_.push_back(std::make_shared<Job>(Job{nullptr, std::move(finish), due, true}));
}

void ServiceWorker::deliver(double now) {
  while (!pending_.empty() && pending_.front()->due <= now) {
    std::shared_ptr<Job> job = pending_.front();
    pending_.pop_front();
    job->finish();  // may post more
  }
}

void ServiceWorker::run() {}

}  // namespace mz::gameservices
