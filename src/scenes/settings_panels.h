// The settings controls: the start scene's settings panel ("SettingsBox" with the sound and music
// switches, the music volume, the quality dropdown and the two sensitivity sliders, and the
// game-services box "GoogleSettingsBox" in its place when asked for), and a level's settings
// sub-panel ("SettingsBox" with the two sensitivity sliders). Both open the controls box
// (scenes/controls_box.h) in their box's place.
#pragma once

#include <glm/vec2.hpp>

namespace mz::platform {
class Animator;
class Engine;
class SceneObject;
}  // namespace mz::platform

namespace mz::scenes {

struct LevelContext;

// Slider ranges; the first-visit values 0.3, 120 and 0.75 lie inside them.
inline constexpr float kCameraSpeedMin = 0.1f;
inline constexpr float kCameraSpeedMax = 1.0f;
inline constexpr float kJoystickSensitivityMin = 60.0f;
inline constexpr float kJoystickSensitivityMax = 240.0f;

// The settings card of the start scene and of a level: room for the controls box's two columns.
inline constexpr glm::vec2 kSettingsCardSize{1000.0f, 620.0f};

struct StartSettingsPannel {
  platform::SceneObject* pannel = nullptr;                    // "SettingsPannel", hidden
  platform::Animator* animator = nullptr;                     // "Entry_/Exit_SettingsPannelAnim"
  platform::SceneObject* settingsBox = nullptr;               // "SettingsBox"
  platform::SceneObject* googleSettingsBox = nullptr;         // "GoogleSettingsBox", hidden; the game services fill it
  platform::SceneObject* backButton = nullptr;                // to the start panel, unbound
  platform::SceneObject* googleSettingsButton = nullptr;      // to the game-services box, unbound
  platform::SceneObject* googleSettingsBackButton = nullptr;  // back to the settings box, unbound
};

// The panel on `canvas` with its components; the navigation binds the three buttons.
StartSettingsPannel buildStartSettingsPannel(platform::Engine& engine, platform::SceneObject& canvas);

// The level's share of settings and lifecycle: the camera-speed and joystick sliders and "Change
// keys" in the settings sub-panel (replacing a stand-in joystick slider, whose joystick then reads
// the new one), the energy reminder, the pause on leaving the application, and the loading panel's tips.
void buildLevelSettingsAndLifecycle(LevelContext& context);

}  // namespace mz::scenes
