#include "platform/core/frame_pacer.h"

#include <algorithm>

namespace mz::platform {
namespace {

constexpr double kUnknownRefreshHz = 60.0;
// Frames that take less than this share of a refresh, work and swap together, were not held by
// the display.
constexpr double kHeldShare = 0.75;
// How quickly the smoothed frame time follows: a single quick swap does not start pacing.
constexpr double kSmoothing = 0.1;

}  // namespace

FramePacer::FramePacer(double refreshHz) : period_(1.0 / (refreshHz > 0.0 ? refreshHz : kUnknownRefreshHz)) {}

double FramePacer::afterFrame(double busySeconds, double now, bool playerActed) {
  if (playerActed || smoothedBusy_ < 0.0) lastAct_ = now;
  // A long frame (a level load) counts as two refreshes: it says nothing about the swap.
  const double busy = std::clamp(busySeconds, 0.0, 2.0 * period_);
  smoothedBusy_ = smoothedBusy_ < 0.0 ? busy : smoothedBusy_ + kSmoothing * (busy - smoothedBusy_);
  idle_ = now - lastAct_ >= kIdleAfterSeconds;
  if (!idle_ && smoothedBusy_ >= kHeldShare * period_) {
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
