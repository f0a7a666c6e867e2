// Runs a scenario script against the game: commands drive it, expectations check it. The first
// expectation that does not hold stops the run with "FAIL line N: ...".
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/script_parser.h"

namespace mz::platform {
class Engine;
class SceneObject;
}  // namespace mz::platform

namespace mz::app {

// Game time a whole script may run, however its frames are counted: an hour and more of play in
// hundreds of levels, and at the highest rate (fps 1000) ten million frames.
inline constexpr double kMaxScriptSeconds = 10000.0;

class ScriptRunner {
 public:
  // What a command reports: nothing when it did its work or its expectation held, else the reason.
  using Outcome = std::optional<std::string>;
  using Words = std::vector<std::string>;
  using Handler = std::function<Outcome(const Words& args)>;
  // Runs `frames` frames of `frameSeconds` each (the virtual frame clock).
  using FrameRunner = std::function<void(int frames, double frameSeconds)>;

  ScriptRunner(platform::Engine& engine, FrameRunner runFrames);
  ~ScriptRunner();

  // `name` is the command's first word, or its first two ("expect text"); `isExpectation` counts
  // it in the passed total.
  void addCommand(std::string name, bool isExpectation, Handler handler);

  // Runs the script text; prints failures and the closing "N passed, M failed" to `out`.
  // Returns the process exit code: 0 when every expectation held, 1 otherwise.
  int run(std::string_view scriptText, std::FILE* out);

  platform::Engine& engine() { return engine_; }
  // Runs nothing once the frames would take the script past its game time; the line that asked
  // then fails and the game is told to quit, which ends any loop of single frames.
  void runFrames(int frames);
  void setFps(double fps) { fps_ = fps; }
  double fps() const { return fps_; }

  // "//A/B" (child B of A) and "//A//B" (any B below A); the first segment is the first object of
  // that name anywhere, hidden ones included. Nothing for a malformed path or no such object.
  platform::SceneObject* resolvePath(std::string_view path) const;

 private:
  struct Command {
    bool isExpectation;
    Handler handler;
  };
  const Command* findCommand(const Words& words, size_t& argStart) const;
  void addCoreCommands();
  void addPrefCommands();
  void addExpectCommands();

  platform::Engine& engine_;
  FrameRunner runFrames_;
  double fps_ = 60.0;
  double secondsRun_ = 0.0;
  bool outOfTime_ = false;
  std::map<std::string, Command, std::less<>> commands_;
  std::vector<std::string> logLines_;
  int logSink_ = 0;
};

// Reads a boolean word "true" or "false".
std::optional<bool> parseBool(std::string_view word);

}  // namespace mz::app
