// Runs the game from a parsed command line: the engine, the build list, and the frame loop that
// plays in a window, runs a number of frames, a scenario script or the attract mode.
#pragma once

#include "app/command_line.h"

namespace mz::app {

// Returns the process exit code.
int runApplication(const CommandLine& options);

}  // namespace mz::app
