/*
 * Places its object `height` above the target in late frames; without a target it stays put.
 */
#include "hints/mini_map_follow.h"

#include "platform/core/scene_object.h"

namespace mz::hints {

void MiniMapFollow::onLateFrame() {
  if (const platform::SceneObject* target = Target.get()) {
    object().setWorldPosition(target->worldPosition() + glm::vec3(0.0f, height, 0.0f));
  }
}

}  // namespace mz::hints
