// The level's hint panel: the hint camera above the maze drawing into a render texture, the
// panel with its zoomed-out and scrollable views, the selection box, the hint button, and the
// mini-map's camera with its small view on the play-control panel.
#pragma once

namespace mz::scenes {

struct LevelContext;

// Needs the maze, the character and the main camera of the context.
void buildHintPanel(LevelContext& context);

}  // namespace mz::scenes
