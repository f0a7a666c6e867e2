// The browser's frame loop: the page's animation frames drive the engine, which must live on the
// heap (the loop outlives the stack of the function that starts it). The saved state is copied to
// the browser's lasting storage after writes and when the page is hidden or closed.
#pragma once

#include <cstdint>

#include "platform/engine/engine.h"

namespace mz::app {

class RunRecording;

// Never returns: the page runs the frames from here on, each followed by the recording's step.
void runInteractive(platform::Engine& engine, RunRecording* recording);
// The engine the page runs, or null before runInteractive().
platform::Engine* runningEngine();
// Frames run since the page started.
uint64_t framesRun();

}  // namespace mz::app
