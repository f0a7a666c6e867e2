/*
 * Recomputes the object's pose from the target on each late frame; without a target it logs a
 * warning and leaves the pose alone.
 */
#include "player/transform_follower.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"

namespace mz::player {

void TransformFollower::onLateFrame() {
  const platform::SceneObject* followed = target.get();
  if (!followed) {
    platform::logWarning("Missing target ref !");
    return;
  }
  platform::SceneObject& self = object();
  // Self sends the offset through the target's world matrix as a point (w = 1), so the target's
  // rotation and scale act on it; World adds it along the world axes.
  const glm::vec3 position = offsetPositionSpace == Space::Self
                                 ? glm::vec3(followed->worldMatrix() * glm::vec4(offsetPosition, 1.0f))
                                 : followed->worldPosition() + offsetPosition;
  self.setWorldPosition(position);
  if (lookAt) {
    self.setWorldRotation(platform::lookRotation(followed->worldPosition() - position));
  } else {
    self.setWorldRotation(followed->worldRotation());
  }
}

}  // namespace mz::player
