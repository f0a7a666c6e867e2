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

}  // namespace

WindowFrames::WindowFrames(platform::Engine& engine) : engine_(engine), pacer_(engine.renderer().displayRefreshHz()) {
  engine.renderer().setKeepUnchangedFrames(true);
}

void WindowFrames::run(RunRecording* recording) {
  const Clock::time_point start = Clock::now();
  engine_.frame(secondsBetween(start_, start));
  if (recording) recording->afterFrame();
  start_ = start;
  end_ = Clock::now();
}

void WindowFrames::waitForNext(bool acting) {
  const double rest = pacer_.afterFrame(secondsBetween(start_, end_), secondsBetween(origin_, end_), acting);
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
