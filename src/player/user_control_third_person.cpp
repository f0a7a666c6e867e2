/*
 * Turns input into one Move call per physics step. Frames and physics steps need not line up, so
 * onFrame latches a jump press in m_Jump, and onPhysicsStep hands it over and clears it.
 */
#include "player/user_control_third_person.h"

#include <glm/geometric.hpp>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "player/character_controller_third_person.h"
#include "player/player_services.h"

namespace mz::player {

void UserControlThirdPerson::onStart() {
  if (platform::Camera* camera = platform::Camera::main(world())) {
    m_Cam = camera->object().ref();
  } else {
    platform::logWarning(kNoCameraWarning);
  }
  m_Character = object().getComponent<CharacterControllerThirdPerson>();
}

void UserControlThirdPerson::onFrame() {
  // A latched press is kept: polling again could overwrite it with false before a physics step has
  // seen it.
  if (m_Jump) return;
  const platform::Input* input = inputOf(*this);
  m_Jump = input && input->buttonPressed(platform::Input::kJump);
}

void UserControlThirdPerson::onPhysicsStep() {
  const platform::Input* input = inputOf(*this);
  const float h = input ? input->axis(platform::Input::kHorizontal) : 0.0f;
  const float v = input ? input->axis(platform::Input::kVertical) : 0.0f;
  const bool crouch = input && input->keyHeld(kCrouchKey);

  if (const platform::SceneObject* camera = m_Cam.get()) {
    glm::vec3 forward = camera->forward();
    forward.y = 0.0f;
    // Renormalised so that camera pitch does not slow forward movement: at 60 degrees down the
    // flattened vector is only 0.5 long. Looking straight down leaves no heading, and zero then
    // drops the forward input instead of dividing by zero.
    m_CamForward = glm::length(forward) > 1e-6f ? glm::normalize(forward) : glm::vec3(0.0f);
    m_Move = v * m_CamForward + h * camera->right();
  } else {
    m_Move = v * glm::vec3(0.0f, 0.0f, 1.0f) + h * glm::vec3(1.0f, 0.0f, 0.0f);
  }
  if (CharacterControllerThirdPerson* character = m_Character.get()) character->Move(m_Move, crouch, m_Jump);
  m_Jump = false;
}

}  // namespace mz::player
