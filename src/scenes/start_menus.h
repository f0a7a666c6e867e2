// The start scene's interface: the canvas with the intro overlay, the start panel, the settings,
// shop, help and information panels, the exit box, the message bar and the share overlay, and the
// navigation (StartSceneNav) over them. The level-selection panel is another builder's; it joins
// the navigation through connectStartLevelSelection().
#pragma once

#include <array>

namespace mz::platform {
class Engine;
class SceneObject;
}  // namespace mz::platform

namespace mz::startscene {
class StartSceneNav;
struct GameLinks;
}  // namespace mz::startscene
namespace mz::cloud {
class LeaderboardsButton;
}

namespace mz::scenes {

struct LevelSelectionPannel;

struct StartMenus {
  platform::SceneObject* canvas = nullptr;  // "Canvas", with the interface click sound
  startscene::StartSceneNav* nav = nullptr;
  cloud::LeaderboardsButton* leaderboards = nullptr;  // on the start panel's "Rankings" button
  // The exit box, the message bar and the share overlay, which stay above every panel.
  std::array<platform::SceneObject*, 3> onTop{};
};

// Builds everything hidden but the navigation, which shows the panels when the scene starts.
// `mainCamera` carries the camera flights the navigation plays.
StartMenus buildStartMenus(platform::Engine& engine, platform::SceneObject& mainCamera,
                           const startscene::GameLinks& links);

// Connects the level-selection panel built on the menus' canvas to the navigation: its entry and
// exit animations, its back button, its four counters, and the tips of its loading panel. Then
// puts the exit box, the message bar and the share overlay back on top.
void connectStartLevelSelection(const StartMenus& menus, const LevelSelectionPannel& levels);

}  // namespace mz::scenes
