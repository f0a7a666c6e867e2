#include "maze/end_light_trigger.h"

#include "platform/core/scene_object.h"

namespace mz::maze {

void EndLightTrigger::onStart() {
  if (platform::SceneObject* light = EndLight.get()) light->setActive(false);
}

void EndLightTrigger::onTriggerEntered(platform::SceneObject& /*other*/) {
  if (platform::SceneObject* light = EndLight.get()) light->setActive(true);
}

}  // namespace mz::maze
