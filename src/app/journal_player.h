// Plays a journal back exactly: the saved state, random source and clocks the run started from,
// its level, and frame by frame the recorded frame times, wall-clock readings and what came from
// outside. Live input is dropped while it plays.
#pragma once

#include <optional>

#include "app/journal.h"
#include "platform/engine/engine.h"

namespace mz::app {

class JournalPlayer final : public platform::FrameJournal {
 public:
  JournalPlayer(platform::Engine& engine, const Journal& journal);
  ~JournalPlayer();
  JournalPlayer(const JournalPlayer&) = delete;
  JournalPlayer& operator=(const JournalPlayer&) = delete;

  // Sets up the run's start and loads its level; false when the level is not in the build list.
  // The store must hold the run's saved state alone (writeSavedState).
  bool start();
  bool finished() const { return next_ >= journal_.frames.size(); }
  // Runs the next recorded frame.
  void step();
  // How the replayed run ended, read where the recording read it; set once finished().
  const std::optional<JournalEnd>& end() const { return end_; }

  void beforeInput() override;
  void beforeSceneLoad(std::string_view next) override;

 private:
  static bool inFrame(const platform::Input::Event& event);
  void act(const JournalEvent& recorded);

  platform::Engine& engine_;
  const Journal& journal_;
  size_t next_ = 0;
  const JournalFrame* playing_ = nullptr;
  std::optional<JournalEnd> end_;
};

// The saved state the run read, into an empty store before anything reads it.
void writeSavedState(platform::PrefStore& prefs, const JournalStart& start);

// Real frames of a window against recorded ones: a recorded frame is played once the real time
// since the start has reached its recorded time, so a replay runs at the recorded speed on any
// display, several recorded frames to a slow real one and none to some fast ones.
class ReplayPacer {
 public:
  explicit ReplayPacer(const Journal& journal) : journal_(journal) {}
  // The recorded frames due after `realSeconds` more of real time.
  int framesDue(double realSeconds);

 private:
  const Journal& journal_;
  double realElapsed_ = 0.0;
  double recordedElapsed_ = 0.0;
  size_t next_ = 0;
};

}  // namespace mz::app
