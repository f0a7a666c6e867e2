// The level-complete panel "LevelCompletePannel": four stars revealed one by one (each with its own
// sound), the caption, the time, the coin line and balance, the energy texts, and OK, home and
// restart; wired to the exit and the clock that buildLevelPlay() recorded.
#pragma once

namespace mz::scenes {

struct LevelContext;

// Runs after buildLevelPlay(). Records the panel in the context.
void buildLevelCompletePanel(LevelContext& context);

// Until the progression's level selection is part of the level scene: an empty, hidden
// "LevelSelectionPannel" with its animations, recorded in the context, where none exists.
void ensureLevelSelectionPannel(LevelContext& context);

}  // namespace mz::scenes
