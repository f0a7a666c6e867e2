/*
 * Feeds a recorded run back into the engine through its journal callbacks. start() restores the
 * random source and clocks and loads the level, then each step() delivers one recorded frame's
 * events in two parts: those that came between frames before engine_.frame(), the others from
 * beforeInput() inside it. playing_ tells beforeInput() which recorded frame is running and is
 * null outside step(). The run's end is read once, at the scene change that closed it or after the
 * last frame.
 */
#include "app/journal_player.h"

#include "app/operation_call.h"
#include "app/run_summary.h"

namespace mz::app {
namespace {

using Kind = platform::Input::Event::Kind;

platform::WallTime wallTimeOf(int64_t micros) { return platform::WallTime(std::chrono::microseconds(micros)); }

// The clock moved by a recorded jump, kept within the years the clock knows (a damaged journal
// could add jump after jump).
platform::WallTime jumped(platform::WallTime now, int64_t jumpMicros) {
  static const int64_t latest = platform::parseLocalTime("9999-12-31T23:59:59")->time_since_epoch().count();
  const int64_t from = now.time_since_epoch().count();
  // Compares before adding, so the sum cannot overflow while `from` lies between 0 and `latest`.
  // From 100, a jump of -250 gives 0; from latest - 10, a jump of 25 gives latest.
  const int64_t to = jumpMicros > 0 ? (jumpMicros > latest - from ? latest : from + jumpMicros)
                                    : (jumpMicros < -from ? 0 : from + jumpMicros);
  return wallTimeOf(to);
}

}  // namespace

void writeSavedState(platform::PrefStore& prefs, const JournalStart& start) {
  for (const auto& [key, value] : start.savedState) prefs.set(key, value);
}

// Keeps references only: the engine and the journal must outlive the player.
JournalPlayer::JournalPlayer(platform::Engine& engine, const Journal& journal) : engine_(engine), journal_(journal) {
  engine_.setJournal(this);
}

JournalPlayer::~JournalPlayer() { engine_.setJournal(nullptr); }

bool JournalPlayer::start() {
  const JournalStart& start = journal_.start;
  // Checked first, so that a false return leaves the engine as it was.
  if (engine_.scenes().indexOf(start.level) < 0) return false;
  engine_.random().restore(start.random);
  engine_.time().restore(start.time);
  engine_.clock().makeVirtual();
  engine_.clock().set(wallTimeOf(start.wallClockMicros));
  engine_.scenes().load(start.level);
  engine_.scenes().applyPendingLoad(engine_);
  return true;
}

void JournalPlayer::step() {
  if (finished()) return;
  // next_ moves on before the frame runs, so finished() is already true during the last frame;
  // beforeSceneLoad() relies on that to tell the recorded exit from earlier scene changes.
  playing_ = &journal_.frames[next_++];
  for (const JournalEvent& recorded : playing_->events) {
    if (!inFrame(recorded.event)) act(recorded);
  }
  engine_.frame(playing_->realSeconds);
  playing_ = nullptr;
  // Still empty here when no scene change inside the last frame has taken the reading.
  if (finished() && !end_) end_ = runEnd(engine_, journal_.end.reason);
}

// The platform's own reports came inside the frame, after its clocks moved; queued input events
// wait for the frame's input either way; the rest came between frames.
bool JournalPlayer::inFrame(const platform::Input::Event& event) {
  switch (event.kind) {
    case Kind::Call:
    case Kind::AxisSet:
    case Kind::UiPointer:
      return false;
    case Kind::AppPause:
    case Kind::AppFocus:
      return event.code == 1;
    default:
      return true;
  }
}

void JournalPlayer::act(const JournalEvent& recorded) {
  const platform::Input::Event& event = recorded.event;
  switch (event.kind) {
    case Kind::Call:
      // For a call, `down` says whether it had an argument, and value.x holds it.
      replayCall(engine_, recorded.name, event.down ? std::optional(event.value.x) : std::nullopt);
      break;
    case Kind::AppPause:
      engine_.reportAppPause(event.down);
      break;
    case Kind::AppFocus:
      engine_.reportAppFocus(event.down);
      break;
    case Kind::UiPointer:
      pointerFromOutside(engine_, static_cast<UiPointerPhase>(event.code), static_cast<int>(event.id), event.value);
      break;
    default:
      engine_.input().replay(event, recorded.name);
  }
}

void JournalPlayer::beforeInput() {
  engine_.input().discardPending();  // a player's own presses have no part in the run
  if (!playing_) return;
  if (playing_->wallClockJumpMicros) engine_.clock().set(jumped(engine_.clock().now(), *playing_->wallClockJumpMicros));
  for (const JournalEvent& recorded : playing_->events) {
    if (inFrame(recorded.event)) act(recorded);
  }
}

void JournalPlayer::beforeSceneLoad(std::string_view) {
  if (finished() && journal_.end.reason == JournalEnd::Reason::SceneLeft && !end_) {
    end_ = runEnd(engine_, journal_.end.reason);
  }
}

// Both sums run from the start, so time left over counts towards the next call. With recorded
// frames of 0.02 s, a first call with 0.05 s gives 2; the third frame falls due at 0.06 s.
int ReplayPacer::framesDue(double realSeconds) {
  realElapsed_ += realSeconds;
  int due = 0;
  while (next_ < journal_.frames.size() && recordedElapsed_ + journal_.frames[next_].realSeconds <= realElapsed_) {
    recordedElapsed_ += journal_.frames[next_++].realSeconds;
    ++due;
  }
  return due;
}

}  // namespace mz::app
