// Records a journal of every level visit (app/journal.h) and keeps it in the data folder's
// replays/: the newest kReplaysKept runs, and beside them the best completed run of each level.
// A journal is written when its level is left, when the game goes to the background and when it
// quits, never in a steady frame.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/journal.h"
#include "platform/engine/engine.h"

namespace mz::level {
class EndTrigger;
class TimeDisplay;
}  // namespace mz::level

namespace mz::app {

inline constexpr int kReplaysKept = 40;
inline constexpr std::string_view kReplaysFolder = "replays";

class JournalRecorder final : public platform::FrameJournal, public platform::InputTap {
 public:
  JournalRecorder(platform::Engine& engine, std::filesystem::path dataDir, std::string gameVersion);
  ~JournalRecorder();
  JournalRecorder(const JournalRecorder&) = delete;
  JournalRecorder& operator=(const JournalRecorder&) = delete;

  void beforeInput() override;
  void beforeSceneLoad(std::string_view next) override;
  void outsideEvent(const platform::Input::Event& event, std::string_view name) override;

  bool recording() const { return writer_.active(); }
  // The journal of the level being played, up to the last frame (a bug report).
  std::optional<std::vector<uint8_t>> journalSoFar();
  // The level being played ends here (the game quits): its journal is kept.
  void stop();

  // Where the best kept run of `level` is (or would be).
  std::filesystem::path bestFile(std::string_view level) const;
  // The character's track in the best kept run of `level`; empty without one.
  std::vector<level::GhostSample> bestTrack(std::string_view level) const;

 private:
  void begin(std::string_view level);
  void keep(JournalEnd::Reason reason);
  void keepAsBest(const std::vector<uint8_t>& bytes, const JournalEnd& end);
  bool writeRun(const std::vector<uint8_t>& bytes) const;
  // Once a frame: the ghost's track, and a new best kept as the level-complete panel shows.
  void watchTheRun();
  void pruneOld() const;

  platform::Engine& engine_;
  std::filesystem::path folder_;
  std::string gameVersion_;
  std::string level_;
  std::filesystem::path file_;  // this visit's
  JournalWriter writer_;
  platform::WallTime lastClock_{};
  // Found in the first frame of a visit.
  bool lookedForTheLevel_ = false;
  platform::ObjectRef character_;
  platform::CompRef<level::TimeDisplay> clock_;
  platform::CompRef<level::EndTrigger> exit_;
  bool completedSeen_ = false;
};

// The journal's bytes, or nothing with the reason (a file too large or unreadable).
std::optional<std::vector<uint8_t>> readFileBytes(const std::filesystem::path& file, std::string& problem);
bool writeFileBytes(const std::filesystem::path& file, std::span<const uint8_t> bytes);

}  // namespace mz::app
