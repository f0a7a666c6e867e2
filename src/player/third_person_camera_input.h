// The level's camera: orbits the character about the vertical axis by the touch field's
// horizontal drag, standing at a fixed offset and looking at a point above the character.
#pragma once

#include <glm/vec3.hpp>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::player {

class FixedTouchField;

class ThirdPersonCameraInput : public platform::ComponentOf<ThirdPersonCameraInput> {
 public:
  static constexpr std::string_view kTypeName = "ThirdPersonCameraInput";
  // Below this setting the camera turns at kFallbackSpeed (an absent key reads 0).
  static constexpr float kSlowestSpeed = 0.1f;
  static constexpr float kFallbackSpeed = 0.3f;
  static constexpr glm::vec3 kLookLift{0.0f, 1.275f, 0.0f};

  platform::CompRef<FixedTouchField> TouchField;
  platform::ObjectRef Player;
  glm::vec3 CameraTransform{0.0f, 3.0f, -5.0f};  // offset from the character at yaw 0
  float CameraAngle = 0.0f;                      // yaw in degrees, never wrapped
  glm::vec3 CameraMod{0.0f};                     // look-at lift, half of it
  float CameraAngleSpeed = 2.0f;                 // degrees per pixel; the setting replaces it

  // The camera-speed setting as the camera uses it.
  static float speedFor(float setting) { return setting <= kSlowestSpeed ? kFallbackSpeed : setting; }

  void onStart() override;
  void onLateFrame() override;

  // Stands at the character's offset for the current angle and looks above it.
  void place();
};

}  // namespace mz::player
