// The cloud save's controls in the start scene: the save, load and delete buttons with the player
// name and the progress line in the game-services box, and the sign-in information panel with its
// three boxes, all run by LoadCloudData.
#pragma once

namespace mz::platform {
class Engine;
class SceneObject;
}  // namespace mz::platform

namespace mz::scenes {

struct StartMenus;
struct LevelSelectionPannel;

// Fills `googleSettingsBox` and puts the sign-in information panel, hidden, on the menus' canvas.
void buildGameServicesBox(platform::Engine& engine, const StartMenus& menus, const LevelSelectionPannel& levels);

}  // namespace mz::scenes
