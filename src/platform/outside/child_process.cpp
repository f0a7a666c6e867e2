/*
 * Looks up helper programs, starts them with posix_spawn and collects their exit status. Both ways
 * of running a program share spawn() and waitFor(): startDetached() waits on a throwaway thread,
 * runAndWait() on the caller's. CommandQueue calls runAndWait() from its single worker, with one
 * mutex guarding the queue, the flags and the failures.
 */
#include "platform/outside/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

extern char** environ;

namespace mz::platform {

namespace {

// A child that inherits nothing but the standard streams, its stdout going nowhere.
std::optional<pid_t> spawn(const std::vector<std::string>& argv) {
  // posix_spawn does not search PATH, so a bare name is turned down here; findProgram() supplies
  // the full path.
  if (argv.empty() || argv[0].empty() || argv[0][0] != '/') return std::nullopt;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers borrow the strings of `argv`, which must stay unchanged until posix_spawn has
  // returned.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // Closes descriptors 3 and up in the child, so a long-lived helper does not hold the game's
  // files open.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return std::nullopt;
  return pid;
}

int waitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    // A signal can interrupt the wait while the child still runs, so only other errors give up.
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::optional<std::filesystem::path> findProgram(std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
  const char* path = std::getenv("PATH");
  std::string_view dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!dirs.empty()) {
    const size_t colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    // Steps past the colon: "/usr/bin:/bin" leaves "/bin", and the last entry leaves an empty view
    // that ends the loop.
    dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
    if (dir.empty() || dir[0] != '/') continue;  // relative entries would depend on the working folder
    const std::filesystem::path candidate = std::filesystem::path(dir) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

bool startDetached(const std::vector<std::string>& argv) {
  const std::optional<pid_t> pid = spawn(argv);
  if (!pid) return false;
  std::thread([child = *pid] { waitFor(child); }).detach();
  return true;
}

int runAndWait(const std::vector<std::string>& argv) {
  const std::optional<pid_t> pid = spawn(argv);
  return pid ? waitFor(*pid) : -1;
}

CommandQueue::CommandQueue() : worker_([this] { work(); }) {}

CommandQueue::~CommandQueue() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, or the worker could check its condition, miss the change and then sleep
    // through the notification.
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void CommandQueue::push(std::vector<std::string> argv, bool mayFail) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({std::move(argv), mayFail});
  }
  wake_.notify_one();
}

std::vector<std::string> CommandQueue::takeFailures() {
  std::lock_guard lock(mutex_);
  return std::exchange(failures_, {});
}

void CommandQueue::waitUntilIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && !running_; });
}

void CommandQueue::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and everything queued has run
    Command command = std::move(queue_.front());
    queue_.pop_front();
    // The queue may now be empty with its last command still to run; this flag keeps
    // waitUntilIdle() waiting.
    running_ = true;
    // Unlocked during the run so that push() and takeFailures() do not block on a slow helper.
    lock.unlock();
    const int status = runAndWait(command.argv);
    lock.lock();
    running_ = false;
    // Waiters need the mutex to go on, so they wake only after the failure below is recorded.
    idle_.notify_all();
    if (status != 0 && !command.mayFail) {
      failures_.push_back(std::filesystem::path(command.argv[0]).filename().string() + ": status " +
                          std::to_string(status));
    }
  }
}

}  // namespace mz::platform
