// Reads the movement axes, the jump button and the crouch key, and hands the character a move
// vector relative to the main camera's view (or to the world axes without one).
#pragma once

#include <glm/vec3.hpp>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::player {

class CharacterControllerThirdPerson;

class UserControlThirdPerson : public platform::ComponentOf<UserControlThirdPerson> {
 public:
  static constexpr std::string_view kTypeName = "UserControlThirdPerson";
  static constexpr std::string_view kNoCameraWarning =
      "Warning: no main camera found. Third person character needs a Camera tagged \"MainCamera\", for "
      "camera-relative controls.";
  static constexpr std::string_view kCrouchKey = "C";

  platform::CompRef<CharacterControllerThirdPerson> m_Character;
  platform::ObjectRef m_Cam;  // the main camera's object; gone: world axes
  glm::vec3 m_CamForward{0.0f, 0.0f, 1.0f};
  glm::vec3 m_Move{0.0f};
  bool m_Jump = false;  // latched from a frame until the next physics step

  void onStart() override;
  void onFrame() override;
  void onPhysicsStep() override;
};

}  // namespace mz::player
