/*
 * Stores a body's settings and passes changes on. A setter that alters a setting marks the whole
 * object dirty in the physics world instead of editing Bullet, while velocity is read from and
 * written to the live Bullet body directly. Without a physics service the values are only stored.
 */
#include "platform/physics/rigid_body.h"

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_impl.h"

namespace mz::platform {
namespace {

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

RigidBody::RigidBody() { setReceivesSteps(false); }

// body_ and force_ keep their defaults, so a copy starts with no collider entry and no pending
// push. velocity() is read instead of velocity_ because a live body may have sped up or slowed
// since the last set.
RigidBody::RigidBody(const RigidBody& other)
    : ComponentOf<RigidBody>(other),
      mass_(other.mass_),
      drag_(other.drag_),
      useGravity_(other.useGravity_),
      kinematic_(other.kinematic_),
      frozenRotation_(other.frozenRotation_),
      velocity_(other.velocity()) {}

void RigidBody::onEnabled() { rebuildBodies(); }
void RigidBody::onDisabled() { rebuildBodies(); }

void RigidBody::rebuildBodies() {
  if (PhysicsWorld* physics = physicsOf(world())) physics->impl_->markObjectDirty(object());
}

void RigidBody::settingsChanged() {
  // A detached or disabled body has nothing built from its settings yet.
  if (isActiveAndEnabled() || body_) rebuildBodies();
}

void RigidBody::setMass(float mass) {
  // An unusable mass is ignored and the old one stays; an equal one costs no rebuild.
  if (mass == mass_ || !(mass > 0.0f) || !std::isfinite(mass)) return;
  mass_ = mass;
  settingsChanged();
}

void RigidBody::setDrag(float drag) {
  if (drag == drag_ || !(drag >= 0.0f) || !std::isfinite(drag)) return;
  drag_ = drag;
  settingsChanged();
}

void RigidBody::setUseGravity(bool use) {
  if (use == useGravity_) return;
  useGravity_ = use;
  settingsChanged();
}

void RigidBody::setKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  settingsChanged();
}

void RigidBody::setFrozenRotation(const glm::bvec3& frozen) {
  if (frozen == frozenRotation_) return;
  frozenRotation_ = frozen;
  settingsChanged();
}

glm::vec3 RigidBody::velocity() const {
  if (body_ && isActiveAndEnabled()) {
    if (PhysicsWorld* physics = physicsOf(world())) {
      if (btRigidBody* body = physics->impl_->dynamicBody(body_)) return toGlm(body->getLinearVelocity());
    }
  }
  return velocity_;
}

void RigidBody::setVelocity(const glm::vec3& velocity) {
  if (!finite(velocity)) return;
  // Stored before the body check, so a velocity set early is not lost.
  velocity_ = velocity;
  if (!body_) return;
  if (PhysicsWorld* physics = physicsOf(world())) {
    if (btRigidBody* body = physics->impl_->dynamicBody(body_)) {
      body->setLinearVelocity(toBt(velocity));
      // Bullet does not move a sleeping body, and setting its velocity does not wake it.
      body->activate(true);
    }
  }
}

void RigidBody::addForce(const glm::vec3& force) {
  if (finite(force)) force_ += force;
}

}  // namespace mz::platform
