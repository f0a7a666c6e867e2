// A world with a physics world and helpers that place colliders in it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/time.h"
#include "platform/core/timers.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace mz::platform {

class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  void steps(int count) {
    for (int i = 0; i < count; ++i) physics.step(kStep);
  }

  // A static box of `size` centred at `position`.
  SceneObject& staticBox(const std::string& name, const glm::vec3& position, const glm::vec3& size) {
    SceneObject& object = world.create(name);
    object.setWorldPosition(position);
    object.addComponent<BoxCollider>().setSize(size);
    return object;
  }
  // A 40 × 40 floor whose top is at y = 0.
  SceneObject& floor() { return staticBox("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}); }

  // The character's shape: feet at the object's origin, frozen rotation, sliding freely.
  SceneObject& character(const glm::vec3& feet, float height = 1.8f, float radius = 0.3f) {
    SceneObject& object = world.create("Character");
    object.setTag("Player");
    object.setWorldPosition(feet);
    auto& capsule = object.addComponent<CapsuleCollider>();
    capsule.setRadius(radius);
    capsule.setHeight(height);
    capsule.setCenter({0.0f, height / 2.0f, 0.0f});
    capsule.setFriction(0.0f);
    object.addComponent<RigidBody>().setFrozenRotation(glm::bvec3(true));
    return object;
  }

  Time time;
  TimerQueue timers{time};
  World world{nullptr, &timers};
  PhysicsWorld physics{world};
};

}  // namespace mz::platform
