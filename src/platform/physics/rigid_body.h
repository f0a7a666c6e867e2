// Makes the first solid collider on its object a moving body. Without a collider it does nothing.
#pragma once

#include <glm/vec3.hpp>
#include <string_view>

#include "platform/core/component.h"
#include "platform/physics/collider.h"

namespace mz::platform {

class RigidBody : public ComponentOf<RigidBody> {
 public:
  static constexpr std::string_view kTypeName = "RigidBody";

  RigidBody();
  RigidBody(const RigidBody& other);  // settings and velocity only

  // Kilograms, above 0; usually 1.
  float mass() const { return mass_; }
  void setMass(float mass);
  // Linear drag per second: velocity decays as exp(-drag × t); 0 is none.
  float drag() const { return drag_; }
  void setDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);
  // A kinematic body is moved by its object's transform only, and pushes dynamic ones.
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool kinematic);
  // Rotation about each world axis that collisions may not change (the character locks all three).
  const glm::bvec3& frozenRotation() const { return frozenRotation_; }
  void setFrozenRotation(const glm::bvec3& frozen);

  // World units per second; readable and writable before the body exists.
  glm::vec3 velocity() const;
  void setVelocity(const glm::vec3& velocity);
  // A force in newtons that acts through the coming step only (Bullet divides it by the mass).
  void addForce(const glm::vec3& force);

  void onEnabled() override;
  void onDisabled() override;

 private:
  friend struct PhysicsWorld::Impl;

  void settingsChanged();
  void rebuildBodies();

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  glm::bvec3 frozenRotation_{false};
  glm::vec3 velocity_{0.0f};  // the body's velocity while it has none in Bullet
  glm::vec3 force_{0.0f};     // summed until the next step
  ColliderHandle body_;       // the collider entry it drives
};

}  // namespace mz::platform
