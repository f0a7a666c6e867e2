// Timed steps: "after 0.45 s of real time, ...". Each has an owner and is dropped when the owner's
// object is destroyed; nothing else cancels it.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/object_ref.h"

namespace mz::platform {

enum class TimeKind {
  Game,        // counts game time; stands still at time scale 0
  Real,        // counts real time; runs while the game is paused
  NextFrame,   // the timed-step phase of the next frame
  EndOfFrame,  // after this frame's drawing
};

class Time;

class TimerQueue {
 public:
  using Callback = std::function<void()>;

  explicit TimerQueue(const Time& time) : time_(time) {}

  void schedule(ObjectRef owner, TimeKind kind, double seconds, Callback callback);

  // The timed-step phase: every game-time and real-time step that fell due, oldest due first,
  // and the next-frame steps scheduled before this frame.
  void runDue();
  void runEndOfFrame();

  size_t pending() const { return timers_.size(); }
  void clear() { timers_.clear(); }

 private:
  struct Timer {
    ObjectRef owner;
    TimeKind kind;
    double due;  // game or real time, or the frame number for NextFrame
    uint64_t order;
    Callback callback;
  };
  bool isDue(const Timer& timer) const;
  void runMatching(const std::function<bool(const Timer&)>& due);

  std::vector<Timer> timers_;
  std::vector<Timer> running_;
  const Time& time_;
  uint64_t nextOrder_ = 0;
};

}  // namespace mz::platform
