// A level run's journal: everything that sets the run (the level, the random source, the clocks,
// the saved state read) and, frame by frame, what came from outside (frame times, wall-clock
// jumps, input events, axis writes and calls from outside a frame), then how the run ended, the
// character's track for the ghost, and a checksum. The binary form is docs/replays.md's; the reader refuses anything it
// did not write.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "level/ghost_track.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/store/pref_database.h"

namespace mz::app {

inline constexpr char kJournalMagic[4] = {'M', 'Z', 'R', 'J'};
inline constexpr uint16_t kJournalFormat = 1;
inline constexpr std::string_view kJournalExtension = ".mzr";

struct JournalStart {
  std::string gameVersion;
  std::string level;
  platform::Random::State random;
  platform::Time::State time;
  int64_t wallClockMicros = 0;
  std::vector<std::pair<std::string, platform::PrefValue>> savedState;
};

struct JournalEvent {
  platform::Input::Event event{platform::Input::Event::Kind::ReleaseAll};
  std::string name;  // of the virtual button, axis or call
};

struct JournalFrame {
  float realSeconds = 0.0f;
  // How far the wall clock read from where the frame time alone moved it (a window's clock is the
  // system's, a script set it), in microseconds; none when it did not.
  std::optional<int64_t> wallClockJumpMicros;
  std::vector<JournalEvent> events;
};

struct JournalEnd {
  enum class Reason : uint8_t { SceneLeft = 0, Stopped = 1 };
  Reason reason = Reason::Stopped;
  uint64_t hash = 0;  // runHash() at the end
  bool completed = false;
  float seconds = 0.0f;  // the level's clock
  int stars = 0;
};

struct Journal {
  JournalStart start;
  std::vector<JournalFrame> frames;
  JournalEnd end;
  std::vector<level::GhostSample> ghost;  // the character by the level clock, for the ghost
};

// Writes a journal as the run goes, into a buffer that never grows past its budget: steady frames
// allocate nothing, and a run too long for the budget is marked full and not kept.
class JournalWriter {
 public:
  static constexpr size_t kBudgetBytes = 8 * 1024 * 1024;
  static constexpr size_t kPendingBudgetBytes = 64 * 1024;
  static constexpr size_t kMaxGhostSamples = 72000;  // an hour of the level clock

  JournalWriter();
  void begin(const JournalStart& start);
  bool active() const { return active_; }
  bool full() const { return full_; }
  // Something from outside, for the coming frame.
  void event(const platform::Input::Event& event, std::string_view name);
  // A frame starts: its time, the wall clock's jump (JournalFrame), the events since the last.
  void frame(float realSeconds, std::optional<int64_t> wallClockJumpMicros);
  uint32_t frameCount() const { return frames_; }
  // Where the character stood at this time of the level clock; past kMaxGhostSamples the track ends.
  void ghost(const level::GhostSample& sample);
  // The clock of the last sample; none yet: below zero.
  float lastGhostClock() const { return ghost_.empty() ? -1.0f : ghost_.back().clock; }
  // The whole journal so far with `end`; the run goes on being recorded.
  std::vector<uint8_t> finish(const JournalEnd& end) const;
  void stop() { active_ = false; }

 private:
  int nameIndex(std::string_view name);

  std::vector<uint8_t> bytes_;
  std::vector<uint8_t> pending_;
  uint32_t pendingCount_ = 0;
  std::vector<std::string> names_;
  std::vector<level::GhostSample> ghost_;
  uint32_t frames_ = 0;
  float lastSeconds_ = -1.0f;
  bool active_ = false;
  bool full_ = false;
};

struct JournalRead {
  std::optional<Journal> journal;
  std::string problem;  // why not, in words for the player
};

// Refuses, with a message, a file of another kind, another format or game version, a damaged or
// cut-short one, and values no recorder writes. `gameVersion` empty: any version.
JournalRead readJournal(std::span<const uint8_t> bytes, std::string_view gameVersion);

// FNV-1a, 64 bits.
uint64_t fnv1a(std::span<const uint8_t> bytes, uint64_t hash = 14695981039346656037ULL);

}  // namespace mz::app
