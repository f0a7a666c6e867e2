// Box and capsule colliders. A collider on an object with a RigidBody moves with physics; one
// without is static and follows its object's transform. Shapes take the object's world scale when
// their body is built (again after any change of a setting).
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string_view>

#include "platform/core/component.h"
#include "platform/physics/physics_world.h"

namespace mz::platform {

// The physics world's record of a registered collider; zero is none.
struct ColliderHandle {
  uint32_t index = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
};

class Collider : public Component {
 public:
  Collider();
  Collider(const Collider& other);  // settings only: a copy registers afresh

  // A trigger volume reports what enters and leaves it, and nothing collides with it.
  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger);
  // Offset of the shape's centre from the object's origin, in the object's frame (before scale).
  const glm::vec3& center() const { return center_; }
  void setCenter(const glm::vec3& center);
  // Bullet multiplies the two colliders' values; 0 makes a surface that slides freely.
  float friction() const { return friction_; }
  void setFriction(float friction);

  void onEnabled() override;
  void onDisabled() override;

 protected:
  // A setting changed: the body is rebuilt before the next step or cast.
  void shapeChanged();

 private:
  friend struct PhysicsWorld::Impl;

  glm::vec3 center_{0.0f};
  float friction_ = 0.5f;
  bool isTrigger_ = false;
  ColliderHandle handle_;
  StaticCompoundId bakedInto_;
};

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
 public:
  static constexpr std::string_view kTypeName = "BoxCollider";

  // Edge lengths before the object's scale; usually (1, 1, 1) for a unit cube.
  const glm::vec3& size() const { return size_; }
  void setSize(const glm::vec3& size);

 private:
  glm::vec3 size_{1.0f};
};

// Upright along the object's y axis.
class CapsuleCollider : public ComponentOf<CapsuleCollider, Collider> {
 public:
  static constexpr std::string_view kTypeName = "CapsuleCollider";

  float radius() const { return radius_; }
  void setRadius(float radius);
  // End to end, caps included; a height below twice the radius gives a sphere.
  float height() const { return height_; }
  void setHeight(float height);

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
};

}  // namespace mz::platform
