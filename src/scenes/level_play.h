// The play of a level from the start trigger to the exit: the clock and its star row on the
// play-control panel, the start trigger with its tip, the exit with its arrow and light, and the
// surviving cloud-services object a level started on its own still needs.
#pragma once

namespace mz::scenes {

struct LevelContext;

// Records the clock and the exit in the context; the level-complete panel's builder wires the exit.
void buildLevelPlay(LevelContext& context);

}  // namespace mz::scenes
