// Bullet shapes and body settings made from the components' values (physics module only).
#pragma once

#include <btBulletDynamicsCommon.h>

#include <glm/vec3.hpp>
#include <memory>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace mz::platform {

// Degenerate sizes become this small instead of breaking Bullet.
inline constexpr float kMinShapeExtent = 0.001f;

// The object's world scale, as lengths of its world matrix's axes.
glm::vec3 worldScale(const SceneObject& object);
std::unique_ptr<btCollisionShape> makeShape(const Collider& collider, const glm::vec3& scale);
std::unique_ptr<btBoxShape> makeBox(const glm::vec3& halfExtents);
// The world-space box of a collider, as a compound takes it.
StaticBox staticBoxOf(const BoxCollider& collider);
// Mass properties are in place; this adds what a moving body takes from its RigidBody.
void configureMovingBody(btRigidBody& body, const RigidBody& rigid, const glm::vec3& velocity);

}  // namespace mz::platform
