/*
 * Each late frame casts a ray from this object to the character's chest and enables the overlay
 * camera only while something blocks the ray and this object's own camera is active. The character
 * is passed to the cast so that its own body does not count as a wall.
 */
#include "player/character_silhouette.h"

#include <glm/geometric.hpp>

#include "platform/core/scene_object.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"

namespace mz::player {

bool CharacterSilhouette::characterHidden() const {
  const platform::SceneObject* character = Player.get();
  platform::PhysicsWorld* physics = platform::physicsOf(world());
  if (!character || !physics) return false;
  const glm::vec3 eye = object().worldPosition();
  const glm::vec3 chest = character->worldPosition() + glm::vec3(0.0f, kChestHeight, 0.0f);
  const glm::vec3 toChest = chest - eye;
  const float distance = glm::length(toChest);
  // At almost no distance the division below has no usable direction, so the character counts as
  // visible.
  if (distance < 1e-3f) return false;
  return physics->raycast(eye, toChest / distance, distance, character).has_value();
}

void CharacterSilhouette::onLateFrame() {
  platform::Camera* camera = overlay.get();
  if (!camera) return;
  // Over another camera's picture (the hint view) the overlay would float in mid-air.
  const platform::Camera* lens = object().getComponent<platform::Camera>();
  const bool hidden = lens && lens->isActiveAndEnabled() && characterHidden();
  if (camera->enabled() != hidden) camera->setEnabled(hidden);
}

}  // namespace mz::player
