#include "platform/core/frame_pacer.h"

#include <algorithm>

namespace mz::platform {
namespace {

constexpr double kUnknownRefreshHz = 60.0;
// A frame the display held took a whole refresh, work and swap together, less the moment between
// a swap and the next frame's start. Frames held by the display cannot come faster than it
// refreshes, so where most frames take less (a software rasteriser's 13 ms frames), they were not
// held, though they take most of a refresh.
constexpr double kHeldShare = 0.95;
// How quickly the smoothed figures follow: a single quick swap does not start pacing, a single
// costly frame does not slow the ones after it much.
constexpr double kSmoothing = 0.1;
constexpr double kHeldWhenShare = 0.5;
// A frame's CPU time counts at most this many budgets of a refresh: a level load's seconds of work
// would otherwise slow the frames after it for seconds, and frames never come at less than half
// the display's rate, however much they cost.
constexpr double kMostBudgetsAFrame = 2.0;

}  // namespace

FramePacer::FramePacer(double refreshHz) : refreshPeriod_(1.0 / (refreshHz > 0.0 ? refreshHz : kUnknownRefreshHz)) {}

double FramePacer::framePeriod() const { return std::max(refreshPeriod_, cpuPerFrame_ / kCpuBudgetCores); }

double FramePacer::afterFrame(const FrameTimes& frame) {
  const double now = frame.now;
  if (frame.playerActed || heldShare_ < 0.0) lastAct_ = now;
  const double held = frame.busySeconds >= kHeldShare * refreshPeriod_ ? 1.0 : 0.0;
  heldShare_ = heldShare_ < 0.0 ? held : heldShare_ + kSmoothing * (held - heldShare_);
  const double cpu = std::clamp(frame.cpuSeconds, 0.0, kMostBudgetsAFrame * kCpuBudgetCores * refreshPeriod_);
  cpuPerFrame_ += kSmoothing * (cpu - cpuPerFrame_);
  idle_ = now - lastAct_ >= kIdleAfterSeconds;
  if (!idle_ && heldShare_ >= kHeldWhenShare) {
    due_ = now;
    return 0.0;
  }
  // A frame that started before it was due (input ended an idle wait) starts the count again, so
  // the wait after it is not the rest of the idle one. After a long frame the next one starts at
  // once, without a burst of quick ones to catch up.
  const double start = now - std::max(frame.busySeconds, 0.0);
  due_ = std::max(std::min(due_, start) + (idle_ ? 1.0 / kIdleHz : framePeriod()), now);
  return due_ - now;
}

}  // namespace mz::platform
