// The attract mode (--autoplay): the built-in pilot plays a level until its level-complete panel
// shows and its stars have come in. Headless it prints the run; offscreen it also takes
// screenshots and says where they are; in a window it plays in real time for the viewer.
#pragma once

#include <cstdio>

namespace mz::platform {
class Engine;
}

namespace mz::app {

// Plays the active scene when it is a level, else "Level_1". Prints the run to `out`; returns the
// process exit code (0 when the level was finished).
int runAttractMode(platform::Engine& engine, std::FILE* out);

}  // namespace mz::app
