/*
 * Two trigger volumes switch a teleportation plane: the player entering one shows it, entering the
 * other hides it, so the latest entry decides.
 */
#include "level/level_11_cheat.h"

#include "platform/core/scene_object.h"
#include "state/scene_names.h"

namespace mz::level {

void Level_11_CheatFront::onTriggerEntered(platform::SceneObject& other) {
  if (other.tag() == state::kPlayerTag) TeleportationPlane.setActive(true);
}

void Level_11_CheatBack::onTriggerEntered(platform::SceneObject& other) {
  if (other.tag() == state::kPlayerTag) TeleportationPlane.setActive(false);
}

}  // namespace mz::level
