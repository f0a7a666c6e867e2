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
  const bool idle = now - lastAct_ >= kIdleAfterSeconds;
  if (!idle && smoothedBusy_ >= kHeldShare * period_) {
    due_ = now;
    return 0.0;
  }
  // After a long frame the next one starts at once, without a burst of quick ones to catch up.
  due_ = std::max(due_ + (idle ? 1.0 / kIdleHz : period_), now);
  return due_ - now;
}

}  // namespace mz::platform
