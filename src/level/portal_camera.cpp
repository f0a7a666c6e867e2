#include "level/portal_camera.h"

#include <glm/gtc/quaternion.hpp>

#include "level/portal_teleporter.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"

namespace mz::level {

namespace {

constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};

}  // namespace

// After the frame steps, so the player's camera has taken this frame's pose.
void PortalCamera::onLateFrame() {
  const platform::SceneObject* player = PlayerCamera.get();
  const platform::SceneObject* portal = Portal.get();
  const platform::SceneObject* other = OtherPortal.get();
  if (!player || !portal || !other) return;
  object().setWorldPosition(portal->worldPosition() + (player->worldPosition() - other->worldPosition()));
  const float a = angleBetween(portal->worldRotation(), other->worldRotation());
  const glm::vec3 direction = glm::angleAxis(glm::radians(a), kWorldUp) * player->forward();
  object().setWorldRotation(platform::lookRotation(direction, kWorldUp));
  if (auto* camera = object().getComponent<platform::Camera>()) {
    // Keeps what lies behind the portal's front: its up axis points out of the front.
    const glm::vec3 back = -portal->up();
    camera->clipPlane = glm::vec4(back, -glm::dot(back, portal->worldPosition()));
  }
}

}  // namespace mz::level
