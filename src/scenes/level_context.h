// What the builders of a level scene share: each builder adds its part and records the objects the
// later builders refer to. Builders run in the order buildLevelScene() calls them.
#pragma once

namespace mz::platform {
class Engine;
class SceneObject;
class UiButton;
class UiSlider;
class UiText;
}  // namespace mz::platform

namespace mz::maze {
struct LevelSettings;
class MazeGenerator;
}  // namespace mz::maze

namespace mz::level {
class EndTrigger;
class PauseMenuControl;
class TimeDisplay;
}  // namespace mz::level

namespace mz::player {
class Joystick;
}

namespace mz::progression {
class LevelOpener;
}

namespace mz::scenes {

struct LevelContext {
  platform::Engine& engine;
  const maze::LevelSettings& settings;

  platform::SceneObject* root = nullptr;                 // "Level"
  maze::MazeGenerator* maze = nullptr;                   // the level's generator
  platform::SceneObject* canvas = nullptr;               // the level's interface canvas
  platform::SceneObject* playerControlPannel = nullptr;  // joystick, touch area, pause button
  platform::SceneObject* player = nullptr;               // the character, tag "Player"
  platform::SceneObject* mainCamera = nullptr;           // tag "MainCamera"
  platform::SceneObject* levelSelectionPannel = nullptr;
  progression::LevelOpener* levelOpener = nullptr;       // the selection panel's controller
  platform::SceneObject* lodaingPannel = nullptr;        // the selection panel's loading panel
  platform::UiText* tipText = nullptr;                   // the loading panel's tip, empty
  platform::SceneObject* levelSettingsPannel = nullptr;  // the pause menu's settings sub-panel
  platform::SceneObject* levelSettingsCard = nullptr;    // its card, where its controls go; none: the panel
  platform::UiSlider* joystickSensitivity = nullptr;     // the slider the joystick reads its range from
  player::Joystick* joystick = nullptr;
  level::PauseMenuControl* pauseMenuControl = nullptr;
  level::TimeDisplay* timeDisplay = nullptr;             // the level clock
  level::EndTrigger* endTrigger = nullptr;               // the exit
  platform::SceneObject* pausePannel = nullptr;          // "PausePannel"
  platform::SceneObject* levelCompletePannel = nullptr;  // "LevelCompletePannel"
  platform::SceneObject* hintManager = nullptr;          // carries the hint panel's controller
  platform::UiButton* hintButton = nullptr;              // the in-level hint button
};

}  // namespace mz::scenes
