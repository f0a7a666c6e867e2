/*
 * Turns one object off at start and on at any trigger entry, whoever enters.
 */
#include "level/end_light_trigger.h"

#include "platform/core/scene_object.h"

namespace mz::level {

void EndLightTrigger::onStart() { EndLight.setActive(false); }

void EndLightTrigger::onTriggerEntered(platform::SceneObject& /*other*/) { EndLight.setActive(true); }

}  // namespace mz::level
