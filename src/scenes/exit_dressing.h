// What makes the exit worth reaching beside its arrow and light: a column of light above the exit
// cell that shows over the walls from anywhere in the maze, a glowing ring on its floor, and the
// confetti and sparks of the celebration on arrival (ExitCelebration on the exit's volume). All of
// it is additive and unlit: a few pixels, no lighting.
#pragma once

namespace mz::scenes {

struct LevelContext;

// After buildLevelCompletePanel: it puts the celebration on the exit, and its confetti over the
// interface on top of the panel.
void buildExitDressing(LevelContext& context);

}  // namespace mz::scenes
