#include "platform/physics/physics_shapes.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/physics/bullet_math.h"

namespace mz::platform {
namespace {

constexpr float kDefaultMargin = 0.04f;

uint32_t reverseBits(uint32_t v) {
  v = ((v >> 1) & 0x55555555u) | ((v & 0x55555555u) << 1);
  v = ((v >> 2) & 0x33333333u) | ((v & 0x33333333u) << 2);
  v = ((v >> 4) & 0x0F0F0F0Fu) | ((v & 0x0F0F0F0Fu) << 4);
  v = ((v >> 8) & 0x00FF00FFu) | ((v & 0x00FF00FFu) << 8);
  return (v >> 16) | (v << 16);
}

float safeExtent(float value) {
  return std::isfinite(value) ? std::max(std::abs(value), kMinShapeExtent) : kMinShapeExtent;
}
glm::vec3 safeExtents(const glm::vec3& v) { return {safeExtent(v.x), safeExtent(v.y), safeExtent(v.z)}; }

std::unique_ptr<btCapsuleShape> makeCapsule(const CapsuleCollider& capsule, const glm::vec3& scale) {
  const float radius = safeExtent(capsule.radius() * std::max(scale.x, scale.z));
  const float height = std::isfinite(capsule.height()) ? std::abs(capsule.height() * scale.y) : 0.0f;
  return std::make_unique<btCapsuleShape>(radius, std::max(height - 2.0f * radius, 0.0f));
}

}  // namespace

void StaticCompoundShape::buildTree() {
  if (m_dynamicAabbTree) return;
  m_dynamicAabbTree = new (btAlignedAlloc(sizeof(btDbvt), 16)) btDbvt();  // freed by btCompoundShape
  const auto count = static_cast<uint32_t>(m_children.size());
  const int bits = count > 1 ? std::bit_width(count - 1) : 0;
  for (uint32_t k = 0; k < (1u << bits); ++k) {
    const uint32_t index = bits ? reverseBits(k) >> (32 - bits) : k;
    if (index >= count) continue;
    btCompoundShapeChild& child = m_children[static_cast<int>(index)];
    btVector3 low, high;
    child.m_childShape->getAabb(child.m_transform, low, high);
    child.m_node = m_dynamicAabbTree->insert(btDbvtVolume::FromMM(low, high), reinterpret_cast<void*>(size_t{index}));
  }
}

glm::vec3 worldScale(const SceneObject& object) {
  const glm::mat4& m = object.worldMatrix();
  return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

std::unique_ptr<btBoxShape> makeBox(const glm::vec3& halfExtents) {
  const glm::vec3 half = safeExtents(halfExtents);
  auto box = std::make_unique<btBoxShape>(toBt(half));
  // Bullet keeps the margin inside the box; a thin wall needs a thinner one.
  box->setMargin(std::min(kDefaultMargin, 0.5f * std::min({half.x, half.y, half.z})));
  return box;
}

std::unique_ptr<btCollisionShape> makeShape(const Collider& collider, const glm::vec3& scale) {
  if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) return makeCapsule(*capsule, scale);
  const auto& box = dynamic_cast<const BoxCollider&>(collider);
  return makeBox(0.5f * box.size() * scale);
}

StaticBox staticBoxOf(const BoxCollider& collider) {
  const SceneObject& object = collider.object();
  return StaticBox{glm::vec3(object.worldMatrix() * glm::vec4(collider.center(), 1.0f)),
                   0.5f * collider.size() * worldScale(object), object.worldRotation()};
}

void configureMovingBody(btRigidBody& body, const RigidBody& rigid, const glm::vec3& velocity) {
  if (rigid.isKinematic()) {
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setActivationState(DISABLE_DEACTIVATION);
    return;
  }
  const glm::bvec3 frozen = rigid.frozenRotation();
  body.setAngularFactor(btVector3(frozen.x ? 0.0f : 1.0f, frozen.y ? 0.0f : 1.0f, frozen.z ? 0.0f : 1.0f));
  // Bullet keeps (1 - damping) ^ seconds of the velocity; this makes it exp(-drag × seconds).
  body.setDamping(1.0f - std::exp(-rigid.drag()), 0.0f);
  if (!rigid.useGravity()) {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  body.setLinearVelocity(toBt(velocity));
  // Every step that moves the body more than a centimetre is swept, so a walking character
  // cannot sink deeper than about a tenth of its radius into a 0.1-thick wall.
  btVector3 low, high;
  body.getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
  const btVector3 half = 0.5f * (high - low);
  const float smallest = std::min({half.x(), half.y(), half.z()});
  body.setCcdMotionThreshold(0.01f);
  // A little inside the shape: a sphere as large as the shape snags on the surfaces it slides along.
  body.setCcdSweptSphereRadius(0.9f * smallest);
}

}  // namespace mz::platform
