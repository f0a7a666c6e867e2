// Keeps frames from coming faster than the display can show them where the swap does not wait for
// the display (a virtual display, some drivers): without it a window spins flat out. Where the
// swap does wait, frames already take a refresh each and the pacer never sleeps.
#pragma once

namespace mz::platform {

class FramePacer {
 public:
  // `refreshHz` of the display; 0 or less when unknown (then 60).
  explicit FramePacer(double refreshHz);

  // After a frame's swap: `busySeconds` the frame took (its work and the swap), `now` a steady
  // clock's seconds. Returns how long to sleep before the next frame.
  double afterFrame(double busySeconds, double now);
  double period() const { return period_; }

 private:
  double period_;
  double smoothedBusy_ = -1.0;  // below 0 until the first frame
  double due_ = 0.0;            // when the next frame should start, while pacing
};

}  // namespace mz::platform
