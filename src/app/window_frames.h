// Frames in a window on real time, paced to the display (platform::FramePacer): the program's own
// loop and the attract mode in a window share it, so neither spins where the swap does not wait
// for the display. The game's clocks run on the measured time between frames, so pacing changes
// how often frames come, not how fast the game runs.
#pragma once

#include <chrono>
#include <ctime>

#include "platform/core/frame_pacer.h"

namespace mz::platform {
class Engine;
}

namespace mz::app {

class RunRecording;

class WindowFrames {
 public:
  explicit WindowFrames(platform::Engine& engine);

  // One frame on the real time since the last one started, and the recording's look at it.
  void run(RunRecording* recording);
  // Waits until the next frame is due: a refresh after this one's start while someone plays
  // (`acting`: the player's input, or the attract mode's pilot), input then waiting for that
  // frame as it would for the display; at the idle rate otherwise, until the player's next input.
  void waitForNext(bool acting);

 private:
  using Clock = std::chrono::steady_clock;

  platform::Engine& engine_;
  platform::FramePacer pacer_;
  Clock::time_point origin_ = Clock::now();
  Clock::time_point start_ = origin_;
  Clock::time_point end_ = origin_;
  std::clock_t cpuStart_ = 0;  // the process's CPU time, every thread
  std::clock_t cpuEnd_ = 0;
};

}  // namespace mz::app
