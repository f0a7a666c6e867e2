/*
 * Switches EndLight off at the start and on when anything enters the trigger.
 */
#include "maze/end_light_trigger.h"

#include "platform/core/scene_object.h"

namespace mz::maze {

void EndLightTrigger::onStart() {
  EndLight.setActive(false);
}

void EndLightTrigger::onTriggerEntered(platform::SceneObject& /*other*/) {
  EndLight.setActive(true);
}

}  // namespace mz::maze
