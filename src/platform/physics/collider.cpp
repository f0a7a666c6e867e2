/*
 * Ties collider components to the world's physics service. Enabling registers a collider and
 * disabling removes it, while a setter that accepts a new value marks the object's registered
 * colliders for rebuilding and leaves Bullet's bodies alone. The rebuild waits for the next flush,
 * so several changes in a row cost one rebuild. In a world without a physics service the settings
 * are still stored.
 */
#include "platform/physics/collider.h"

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_impl.h"

namespace mz::platform {
namespace {

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Collider::Collider() { setReceivesSteps(false); }

Collider::Collider(const Collider& other)
    : Component(other), center_(other.center_), friction_(other.friction_), isTrigger_(other.isTrigger_) {}

void Collider::onEnabled() {
  if (PhysicsWorld* physics = physicsOf(world())) physics->impl_->addCollider(*this);
}

void Collider::onDisabled() {
  if (PhysicsWorld* physics = physicsOf(world())) physics->impl_->removeCollider(*this);
}

void Collider::shapeChanged() {
  // Nothing to rebuild while unregistered: addCollider marks the slot dirty, and the body is then
  // built from the settings of that time.
  if (!handle_) return;
  // The whole object: which of its colliders a rigid body drives may change with it.
  if (PhysicsWorld* physics = physicsOf(world())) physics->impl_->markObjectDirty(object());
}

void Collider::setTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  shapeChanged();
}

void Collider::setCenter(const glm::vec3& center) {
  if (center == center_ || !finite(center)) return;
  center_ = center;
  shapeChanged();
}

void Collider::setFriction(float friction) {
  // The negated comparison also refuses NaN.
  if (friction == friction_ || !(friction >= 0.0f) || !std::isfinite(friction)) return;
  friction_ = friction;
  shapeChanged();
}

void BoxCollider::setSize(const glm::vec3& size) {
  // Negative sizes pass: makeShape takes absolute values, so -2 gives the same box as 2.
  if (size == size_ || !finite(size)) return;
  size_ = size;
  shapeChanged();
}

void CapsuleCollider::setRadius(float radius) {
  if (radius == radius_ || !std::isfinite(radius)) return;
  radius_ = radius;
  shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
  if (height == height_ || !std::isfinite(height)) return;
  height_ = height;
  shapeChanged();
}

}  // namespace mz::platform
