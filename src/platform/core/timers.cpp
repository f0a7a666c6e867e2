/*
 * Holds callbacks until their moment comes. schedule turns a delay into a due time or frame
 * number; runDue and runEndOfFrame each take the matching timers out of the list and call them.
 * isDue compares against the clocks in Time, so Time::beginFrame has to come before runDue in a
 * frame.
 */
#include "platform/core/timers.h"

#include <algorithm>
#include <utility>

#include "platform/core/time.h"

namespace mz::platform {

void TimerQueue::schedule(ObjectRef owner, TimeKind kind, double seconds, Callback callback) {
  double due = 0.0;
  switch (kind) {
    case TimeKind::Game:
      due = time_.gameTime() + seconds;
      break;
    case TimeKind::Real:
      due = time_.realTime() + seconds;
      break;
    case TimeKind::NextFrame:
      // Scheduled in frame 7 this gives 8, so a runDue later in frame 7 leaves it alone; seconds
      // is ignored.
      due = static_cast<double>(time_.frameCount() + 1);
      break;
    case TimeKind::EndOfFrame:
      break;
  }
  timers_.push_back({owner, kind, due, nextOrder_++, std::move(callback)});
}

bool TimerQueue::isDue(const Timer& timer) const {
  const Time& time = time_;
  switch (timer.kind) {
    case TimeKind::Game:
      return timer.due <= time.gameTime() + 1e-9;
    case TimeKind::Real:
      return timer.due <= time.realTime() + 1e-9;
    case TimeKind::NextFrame:
      return timer.due <= static_cast<double>(time.frameCount());
    case TimeKind::EndOfFrame:
      return false;
  }
  return false;
}

void TimerQueue::runMatching(const std::function<bool(const Timer&)>& due) {
  // Move the due ones out first: callbacks may schedule new steps.
  running_.clear();
  auto split = std::stable_partition(timers_.begin(), timers_.end(), [&](const Timer& t) { return !due(t); });
  std::move(split, timers_.end(), std::back_inserter(running_));
  timers_.erase(split, timers_.end());
  std::stable_sort(running_.begin(), running_.end(), [](const Timer& a, const Timer& b) {
    return a.kind == b.kind && a.kind != TimeKind::NextFrame ? a.due < b.due : a.order < b.order;
  });
  // The batch is local, so a callback that comes back into runMatching cannot disturb this loop.
  std::vector<Timer> batch = std::move(running_);
  running_.clear();
  for (Timer& timer : batch) {
    // Checked right before each call, as an earlier callback in the batch may have destroyed the
    // owner. A timer whose owner has no world runs unconditionally.
    if (timer.owner.world != nullptr && !timer.owner.alive()) continue;
    timer.callback();
  }
}

void TimerQueue::runDue() {
  runMatching([&](const Timer& t) { return isDue(t); });
}

void TimerQueue::runEndOfFrame() {
  runMatching([](const Timer& t) { return t.kind == TimeKind::EndOfFrame; });
}

}  // namespace mz::platform
