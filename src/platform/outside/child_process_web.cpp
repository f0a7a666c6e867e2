// A page starts no programs: every start fails, and the queue reports each command as failed.
#include "platform/outside/child_process.h"

namespace mz::platform {

std::optional<std::filesystem::path> findProgram(std::string_view) { return std::nullopt; }

bool startDetached(const std::vector<std::string>&) { return false; }

int runAndWait(const std::vector<std::string>&) { return -1; }

CommandQueue::CommandQueue() = default;
CommandQueue::~CommandQueue() = default;

void CommandQueue::push(std::vector<std::string> argv, bool) {
  failures_.push_back((argv.empty() ? std::string("?") : argv[0]) + ": no programs start in the browser");
}

std::vector<std::string> CommandQueue::takeFailures() { return std::exchange(failures_, {}); }

void CommandQueue::waitUntilIdle() {}

void CommandQueue::work() {}

}  // namespace mz::platform
