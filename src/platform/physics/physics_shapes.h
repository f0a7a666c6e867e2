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
// A static compound's shape. Its children are added before its tree is built: Bullet's tree never
// rebalances as it grows, and thousands of children inserted in their order (a maze's pieces,
// row by row) chain up into a deep tree that each insert walks most of, which made baking a large
// maze cost more than carving it. Children added after the tree is built go straight into it.
class StaticCompoundShape : public btCompoundShape {
 public:
  explicit StaticCompoundShape(int capacity) : btCompoundShape(false, capacity) {}
  bool hasTree() const { return m_dynamicAabbTree != nullptr; }
  // Inserts the children in bit-reversed order of their indices, so that the first ones spread
  // over the whole compound and the tree stays shallow.
  void buildTree();
};

// Mass properties are in place; this adds what a moving body takes from its RigidBody.
void configureMovingBody(btRigidBody& body, const RigidBody& rigid, const glm::vec3& velocity);

}  // namespace mz::platform
