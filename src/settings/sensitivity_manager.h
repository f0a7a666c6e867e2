// The camera-speed, joystick-sensitivity and music-volume sliders. The first two sit in the start
// scene's settings and in every level's settings sub-panel; the music slider only in the start
// scene. Each change is stored at once; the camera and the joystick read the stored value or the
// slider at their next use.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class UiSlider;
}

namespace mz::settings {

// First-visit values, inside every slider's range.
inline constexpr float kDefaultCameraSpeed = 0.3f;
inline constexpr float kDefaultJoystickSensitivity = 120.0f;
inline constexpr float kDefaultMusicVolume = 0.75f;

class SensitivityManager : public platform::ComponentOf<SensitivityManager> {
 public:
  static constexpr std::string_view kTypeName = "SensitivityManager";

  platform::CompRef<platform::UiSlider> CameraSpeed;
  platform::CompRef<platform::UiSlider> JoystickSensitivity;
  platform::CompRef<platform::UiSlider> MusicVolume;  // not set up outside the start scene

  void CameraSpeedChanged(float CSvalue);
  void JoystickSensitivityChanged(float JSvalue);
  // Also applies the volume to the music player at once, so it follows a dragged slider.
  void MusicVolumeChanged(float MVvalue);

  void bindActions(platform::ActionTable& actions) override;
  // Stores the first-visit values of absent keys and sets the sliders to the stored ones.
  void onStart() override;
};

}  // namespace mz::settings
