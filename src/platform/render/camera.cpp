/*
 * Turns the object's pose and the camera's settings into matrices, finds the main camera and paces
 * cameras that draw rarely. Enabling a camera enters it in the renderer's registry, and disabling
 * removes it through the slot it was given. The main camera comes from that registry, or from a
 * walk of the scene tree when the world has no renderer.
 */
#include "platform/render/camera.h"

#include "platform/core/world.h"
#include "platform/render/render_math.h"
#include "platform/render/renderer.h"

namespace mz::platform {
namespace {

Camera* findTaggedCamera(const SceneObject& object) {
  if (object.tag() == Camera::kMainCameraTag) {
    for (const auto& component : object.components()) {
      auto* camera = dynamic_cast<Camera*>(component.get());
      if (camera && camera->isActiveAndEnabled()) return camera;
    }
  }
  for (const SceneObject* child : object.children()) {
    if (Camera* found = findTaggedCamera(*child)) return found;
  }
  return nullptr;
}

}  // namespace

glm::mat4 Camera::viewMatrix() const {
  const SceneObject& o = object();
  return platform::viewMatrix(o.worldPosition(), o.forward(), o.up());
}

glm::mat4 Camera::unclippedProjection(float aspect) const {
  if (projection == Projection::Orthographic) return orthographicMatrix(orthographicSize, aspect, nearClip, farClip);
  return perspectiveMatrix(fieldOfView, aspect, nearClip, farClip);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
  const glm::mat4 plain = unclippedProjection(aspect);
  if (glm::vec3(clipPlane) == glm::vec3(0.0f)) return plain;
  // Planes transform by the inverse transpose. For a level camera at height 2, the ground plane
  // (0, 1, 0, 0) becomes (0, 1, 0, 2) in view space.
  const glm::vec4 inView = glm::transpose(glm::inverse(viewMatrix())) * clipPlane;
  return obliqueNearPlane(plain, inView);
}

Camera* Camera::main(const World& world) {
  if (const Renderer* renderer = rendererOf(world)) {
    for (Camera* camera : renderer->registry().cameras) {
      if (camera->object().tag() == kMainCameraTag) return camera;
    }
    return nullptr;
  }
  for (const SceneObject* root : world.roots()) {
    if (Camera* found = findTaggedCamera(*root)) return found;
  }
  return nullptr;
}

bool Camera::takeTurn() {
  if (target.isNone() || drawEvery <= 1) return true;
  // With drawEvery 3 the turns run 0, 1, 2, 0, and only the zeros draw.
  const bool draws = turn_ == 0;
  turn_ = (turn_ + 1) % drawEvery;
  return draws;
}

void Camera::onEnabled() {
  turn_ = 0;
  if (Renderer* renderer = rendererOf(world())) renderer->addCamera(*this);
}

void Camera::onDisabled() {
  if (slot_.owner) slot_.owner->removeCamera(*this);
}

}  // namespace mz::platform
