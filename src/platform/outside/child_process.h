// Starting desktop helper programs (xdg-open, systemd-run, systemctl) from an argument vector,
// never through a shell: no text the game hands over is ever parsed as a command line.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace mz::platform {

// The program's full path from $PATH, or nothing when it is not installed.
std::optional<std::filesystem::path> findProgram(std::string_view name);

// Starts argv[0] (a full path) with the arguments and returns at once; the child is reaped in the
// background so it never lingers as a zombie. False when it could not be started.
bool startDetached(const std::vector<std::string>& argv);

// Runs argv[0] and waits for it; its exit status, or -1 when it could not be started or was killed.
int runAndWait(const std::vector<std::string>& argv);

// Runs commands one after another on a thread of its own, so a slow helper never stalls a frame
// while their order is kept (a cancel always finishes before the next schedule starts). The
// destructor waits for the queued ones: a reminder scheduled just before quitting still gets there.
class CommandQueue {
 public:
  CommandQueue();
  ~CommandQueue();
  CommandQueue(const CommandQueue&) = delete;
  CommandQueue& operator=(const CommandQueue&) = delete;

  // `mayFail`: a status other than 0 is expected now and then (stopping a timer that is not there).
  void push(std::vector<std::string> argv, bool mayFail = false);
  // Commands that exited with a status other than 0 since the last call, as "program: status N".
  // Read on the main thread, which owns the log.
  std::vector<std::string> takeFailures();
  // Blocks until every command pushed so far has run (tests).
  void waitUntilIdle();

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  struct Command {
    std::vector<std::string> argv;
    bool mayFail;
  };
  std::deque<Command> queue_;
  std::vector<std::string> failures_;
  bool running_ = false;  // a command is between the queue and its end
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace mz::platform
