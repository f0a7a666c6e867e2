#include "app/window_frames.h"

#include <thread>

#include "app/run_recording.h"
#include "platform/engine/engine.h"
#include "platform/input/sdl_event_pump.h"

namespace mz::app {
namespace {

double secondsBetween(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// Zero where the process's CPU clock is not available.
double cpuSecondsBetween(std::clock_t from, std::clock_t to) {
  const std::clock_t none = static_cast<std::clock_t>(-1);
  return from == none || to == none ? 0.0 : static_cast<double>(to - from) / CLOCKS_PER_SEC;
}

}  // namespace

WindowFrames::WindowFrames(platform::Engine& engine) : engine_(engine), pacer_(engine.renderer().displayRefreshHz()) {
  engine.renderer().setKeepUnchangedFrames(true);
}

void WindowFrames::run(RunRecording* recording) {
  const Clock::time_point start = Clock::now();
  const std::clock_t cpuStart = std::clock();
  engine_.frame(secondsBetween(start_, start));
  if (recording) recording->afterFrame();
  start_ = start;
  cpuStart_ = cpuStart;
  end_ = Clock::now();
  cpuEnd_ = std::clock();
}

void WindowFrames::waitForNext(bool acting) {
  const double rest = pacer_.afterFrame({.busySeconds = secondsBetween(start_, end_),
                                         .cpuSeconds = cpuSecondsBetween(cpuStart_, cpuEnd_),
                                         .now = secondsBetween(origin_, end_),
                                         .playerActed = acting});
  if (rest <= 0.0) return;
  if (pacer_.idle()) {
    platform::waitForEvent(rest);
  } else {
    // A plain sleep: an event ending it would start the frame early, and a drag's stream of
    // motion events would run frames flat out.
    std::this_thread::sleep_for(std::chrono::duration<double>(rest));
  }
}

}  // namespace mz::app
