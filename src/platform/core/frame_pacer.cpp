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
// How quickly the smoothed share of held frames follows: a single quick swap does not start pacing.
constexpr double kSmoothing = 0.1;
constexpr double kHeldWhenShare = 0.5;

}  // namespace

FramePacer::FramePacer(double refreshHz) : period_(1.0 / (refreshHz > 0.0 ? refreshHz : kUnknownRefreshHz)) {}

double FramePacer::afterFrame(double busySeconds, double now, bool playerActed) {
  if (playerActed || heldShare_ < 0.0) lastAct_ = now;
  const double held = busySeconds >= kHeldShare * period_ ? 1.0 : 0.0;
  heldShare_ = heldShare_ < 0.0 ? held : heldShare_ + kSmoothing * (held - heldShare_);
  idle_ = now - lastAct_ >= kIdleAfterSeconds;
  if (!idle_ && heldShare_ >= kHeldWhenShare) {
    due_ = now;
    return 0.0;
  }
  // A frame that started before it was due (input ended an idle wait) starts the count again, so
  // the wait after it is not the rest of the idle one. After a long frame the next one starts at
  // once, without a burst of quick ones to catch up.
  const double start = now - std::max(busySeconds, 0.0);
  due_ = std::max(std::min(due_, start) + (idle_ ? 1.0 / kIdleHz : period_), now);
  return due_ - now;
}

}  // namespace mz::platform
