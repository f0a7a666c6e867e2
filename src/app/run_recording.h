// What every run of the game keeps for its player and its developers: the journal of each level
// visit (app/journal_recorder.h), the ghost of each level's best run, the log's tail, and the bug
// report that F8 writes.
#pragma once

#include <filesystem>
#include <string>

#include "app/bug_report.h"
#include "app/journal_recorder.h"

namespace mz::app {

inline constexpr std::string_view kBugReportKey = "F8";

class RunRecording {
 public:
  RunRecording(platform::Engine& engine, const std::filesystem::path& dataDir, std::string gameVersion,
               const LogTail& log);

  ~RunRecording();
  RunRecording(const RunRecording&) = delete;
  RunRecording& operator=(const RunRecording&) = delete;

  // The scene loaded before the first frame: recorded like any other load.
  void beforeFirstLoad(std::string_view scene) { recorder_.beforeSceneLoad(scene); }
  // A level has loaded: its ghost walks the best kept run.
  void afterLoad();
  // After each frame: F8 writes a bug report.
  void afterFrame();
  // The game quits: the level being played is kept.
  void stop() { recorder_.stop(); }
  std::optional<std::filesystem::path> writeReport();

 private:
  platform::Engine& engine_;
  std::filesystem::path dataDir_;
  std::string gameVersion_;
  const LogTail& log_;
  JournalRecorder recorder_;
  platform::Connection loaded_;
};

}  // namespace mz::app
