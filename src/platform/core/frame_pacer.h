// Keeps frames from coming faster than the display can show them where the swap does not wait for
// the display (a virtual display, some drivers, software rasterisers): without it a window spins
// flat out. Where the swap does wait, frames already take a refresh each and the pacer does not
// sleep. Where it paces, frames also come less often when each costs the process more CPU time
// than the budget allows at the display's rate (a software rasteriser shading on many threads),
// so a level never takes the player's machine over. While the player has not acted for a few
// seconds (a menu left standing), frames come at a low rate, and then only there may input end
// the wait early: while the player acts, input waits for the next frame, as it would for the
// display's next refresh.
#pragma once

namespace mz::platform {

// What one frame took, measured after its swap.
struct FrameTimes {
  double busySeconds = 0.0;  // its work and the swap, on a steady clock
  double cpuSeconds = 0.0;   // the process's CPU time over the same, every thread together
  double now = 0.0;          // a steady clock's seconds at its end
  bool playerActed = false;
};

class FramePacer {
 public:
  static constexpr double kIdleAfterSeconds = 3.0;
  static constexpr double kIdleHz = 6.0;
  // Cores the paced frames may keep busy on average, leaving the rest of the process and of the
  // machine room below one and a half.
  static constexpr double kCpuBudgetCores = 1.3;

  // `refreshHz` of the display; 0 or less when unknown (then 60).
  explicit FramePacer(double refreshHz);

  // Returns how long to wait before the next frame.
  double afterFrame(const FrameTimes& frame);
  // Whether the last frame left the player idle: the wait is then long, and the player's next
  // input should end it at once.
  bool idle() const { return idle_; }
  double refreshPeriod() const { return refreshPeriod_; }
  // Time from one paced frame's start to the next while the player acts: a refresh, or longer
  // where frames cost more CPU than the budget allows at the display's rate.
  double framePeriod() const;

 private:
  double refreshPeriod_;
  double heldShare_ = -1.0;   // of recent frames the display held; below 0 until the first frame
  double cpuPerFrame_ = 0.0;  // smoothed
  double due_ = 0.0;          // when the next frame should start, while pacing
  double lastAct_ = 0.0;
  bool idle_ = false;
};

}  // namespace mz::platform
