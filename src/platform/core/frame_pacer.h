// Keeps frames from coming faster than the display can show them where the swap does not wait for
// the display (a virtual display, some drivers): without it a window spins flat out. Where the
// swap does wait, frames already take a refresh each and the pacer does not sleep. While the
// player has not acted for a few seconds (a menu left standing), frames come at a low rate, and
// then only there may input end the wait early: while the player acts, input waits for the next
// frame, as it would for the display's next refresh.
#pragma once

namespace mz::platform {

class FramePacer {
 public:
  static constexpr double kIdleAfterSeconds = 3.0;
  static constexpr double kIdleHz = 6.0;

  // `refreshHz` of the display; 0 or less when unknown (then 60).
  explicit FramePacer(double refreshHz);

  // After a frame's swap: `busySeconds` the frame took (its work and the swap), `now` a steady
  // clock's seconds, and whether the player acted in it. Returns how long to wait before the next
  // frame.
  double afterFrame(double busySeconds, double now, bool playerActed);
  // Whether the last frame left the player idle: the wait is then long, and the player's next
  // input should end it at once.
  bool idle() const { return idle_; }
  double period() const { return period_; }

 private:
  double period_;
  double heldShare_ = -1.0;  // of recent frames the display held; below 0 until the first frame
  double due_ = 0.0;         // when the next frame should start, while pacing
  double lastAct_ = 0.0;
  bool idle_ = false;
};

}  // namespace mz::platform
