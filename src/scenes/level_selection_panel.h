// The level-selection panel "LevelSelectionPannel", the same in the start scene and in every level
// scene: the 5 x 5 grid of level buttons, the selected level's info box and play control, the
// energy-star offer, the counters along the top and the loading panel; with the scene's energy
// pool and the main camera's flight into the level.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

namespace mz::platform {
class Engine;
class SceneObject;
class UiText;
}  // namespace mz::platform

namespace mz::progression {
class EnergyManager;
class LevelOpener;
class LevelSelectionShopEnergyLevelManager;
class LockOrUnlockLevels;
}  // namespace mz::progression

namespace mz::cloud {
class LeaderboardsButton;
}

namespace mz::maze {
class LoadingMazePreview;
}

namespace mz::scenes {

struct LevelContext;

// Energy settings of real play (docs/progression.md says why).
inline constexpr int kMaxEnergy = 100;
inline constexpr int kEnergyRestoreSeconds = 300;

// What other builders of the scene wire to: the navigation feeds the counters and binds the back
// button; the shop sets the energy mirror's shop texts; the loading tips go into `tipText`.
struct LevelSelectionPannel {
  platform::SceneObject* pannel = nullptr;  // "LevelSelectionPannel", hidden
  progression::LevelOpener* levelOpener = nullptr;
  progression::LockOrUnlockLevels* lockOrUnlockLevels = nullptr;
  progression::EnergyManager* energyManager = nullptr;  // on its own object, shown from the start
  progression::LevelSelectionShopEnergyLevelManager* energyMirror = nullptr;
  platform::SceneObject* backButton = nullptr;      // "BackButton", unbound
  platform::SceneObject* lodaingPannel = nullptr;   // "LodaingPannel"
  platform::UiText* tipText = nullptr;              // "TipText" on the loading panel, empty
  maze::LoadingMazePreview* mazePreview = nullptr;  // on the loading panel, without the levels' sizes
  platform::UiText* totalCoins = nullptr;           // "TotalCoinsLevelSelection"
  platform::UiText* totalEnergyStars = nullptr;     // "TotalEnergyStarsLevelSelection"
  platform::UiText* totalLCHints = nullptr;         // "TotalLCHintsLevelSelection"
  platform::UiText* totalOneUseHints = nullptr;     // "TotalOneUseHintsLevelSelection"
};

// Builds the panel, hidden, as the last child of `canvas` (so it draws above the canvas's other
// panels), and the scene's EnergyManager. `mainCamera` gets its Animator (disabled until a level
// opens) with the state "MainCameraPlayLevelAnim"; without one the opening has no camera move.
// The levels' leaderboard buttons ask `allBoards` for their boards; without one the panel gets
// its own all-boards button.
LevelSelectionPannel buildLevelSelectionPannel(platform::Engine& engine, platform::SceneObject& canvas,
                                               platform::SceneObject* mainCamera,
                                               cloud::LeaderboardsButton* allBoards = nullptr);

// The level scene's panel, shown by the level-complete OK; records it in the context.
void addLevelSelectionPannel(LevelContext& context, const std::vector<glm::ivec2>& mazeSizes);

}  // namespace mz::scenes
