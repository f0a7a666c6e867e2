#include "player/third_person_camera_input.h"

#include "platform/anim/animator.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/store/pref_store.h"
#include "player/fixed_touch_field.h"
#include "player/player_services.h"
#include "state/comfort_options.h"
#include "state/pref_keys.h"

namespace mz::player {

// Placed before the first frame is drawn, so movement has a camera frame from the first step.
void ThirdPersonCameraInput::onStart() { place(); }

void ThirdPersonCameraInput::onLateFrame() {
  // While an animator of the camera runs (the flight into the next level), the pose is its own.
  if (const auto* flight = object().getComponent<platform::Animator>(); flight && flight->isActiveAndEnabled()) return;
  platform::EngineServices* engine = engineOf(*this);
  const float setting = engine ? engine->prefs().getFloat(state::kCameraSpeedSett) : 0.0f;
  CameraAngleSpeed = speedFor(setting);
  const float direction = engine && state::invertCameraDrag(engine->prefs()) ? -1.0f : 1.0f;
  if (const FixedTouchField* field = TouchField.get()) CameraAngle += direction * field->TouchDist.x * CameraAngleSpeed;
  place();
}

void ThirdPersonCameraInput::place() {
  const platform::SceneObject* character = Player.get();
  if (!character) return;
  const glm::vec3 target = character->worldPosition();
  const glm::vec3 position = target + platform::yawDegrees(CameraAngle) * CameraTransform;
  CameraMod = kLookLift;
  platform::SceneObject& self = object();
  self.setWorldPosition(position);
  self.setWorldRotation(platform::lookRotation(target + 2.0f * CameraMod - position));
}

}  // namespace mz::player
