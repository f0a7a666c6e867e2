// The leaderboards' parts of a scene: the overlay panel with one board or all of them, the
// all-boards button of a level scene's level selection, and the leaderboard buttons of the 25
// levels, of which the selected level's shows beside its play control.
#pragma once

namespace mz::platform {
class SceneObject;
}
namespace mz::progression {
class LevelOpener;
}
namespace mz::cloud {
class LeaderboardsButton;
}

namespace mz::scenes {

inline constexpr float kLeaderboardButtonSide = 88.0f;

// The overlay, hidden, as the last child of `canvas`, and its LeaderboardOverlayPanel.
void buildLeaderboardOverlay(platform::SceneObject& canvas);

// An all-boards button on the level-selection panel, left of its play control.
cloud::LeaderboardsButton& addAllBoardsButton(platform::SceneObject& pannel, float left, float top);

// A leaderboard button per level at (left, top) of `pannel`; the one of the level `opener`
// selects shows, the others hide. Each asks `allBoards` for its board.
void addLevelLeaderboardButtons(platform::SceneObject& pannel, progression::LevelOpener& opener,
                                cloud::LeaderboardsButton& allBoards, float left, float top);

}  // namespace mz::scenes
