// Trigger reports and casts: what the physics world tells the game about contacts.
#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_impl.h"

namespace mz::platform {
namespace {

// Keeps a cast's end point finite when the caller passes an infinite distance.
constexpr float kMaxCastDistance = 10000.0f;

// Reads back the flag that buildOwnBody sets from Collider::isTrigger.
bool isTriggerBody(const btCollisionObject& object) {
  return (object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// Bullet also keeps contact points for shapes that are merely close. A negative distance means
// they really overlap, so a near miss does not count as entering.
bool penetrating(const btPersistentManifold& manifold) {
  for (int i = 0; i < manifold.getNumContacts(); ++i) {
    if (manifold.getContactPoint(i).getDistance() < 0.0f) return true;
  }
  return false;
}

// Unit direction and a usable length, or nothing for a cast that cannot hit anything.
bool normaliseCast(const glm::vec3& origin, glm::vec3& direction, float& maxDistance) {
  // The arguments are written only on success. A direction of (0, 0, 5) with a distance of 20000
  // becomes (0, 0, 1) and 10000. The negated comparison turns away a NaN distance along with zero
  // and negative ones.
  const float length = glm::length(direction);
  if (!std::isfinite(length) || length < 1e-6f || !(maxDistance > 0.0f)) return false;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
  direction /= length;
  maxDistance = std::min(maxDistance, kMaxCastDistance);
  return true;
}

// Which bodies a cast looks at: solid ones, none of the ignored object's.
struct CastFilter {
  PhysicsWorld::Impl& impl;
  const SceneObject* ignore;

  bool accepts(const btBroadphaseProxy& proxy) const {
    const auto& object = *static_cast<const btCollisionObject*>(proxy.m_clientObject);
    if (isTriggerBody(object)) return false;
    // The child is not known at this stage, so -1 makes a compound count as its owner's: ignoring
    // the owner skips the whole compound.
    return !ignore || impl.objectOf(object, -1) != ignore;
  }
};

// The object stays null until a callback accepts a hit, and toHit reads that as a miss.
struct CastResult {
  const btCollisionObject* object = nullptr;
  int child = -1;
  btVector3 normal;
  btVector3 point;
};

// For a hit on a compound, Bullet passes the child's index in the triangle field. The result is -1
// when there is no such detail.
int childIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

struct RayCallback : btCollisionWorld::RayResultCallback {
  RayCallback(CastFilter filter, const btVector3& from, const btVector3& to) : filter(filter), from(from), to(to) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return RayResultCallback::needsCollision(proxy) && filter.accepts(*proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& hit, bool normalInWorldSpace) override {
    // The facing test and the result need a world-space normal, so a local one is turned by the
    // body's rotation first.
    const btVector3 normal = normalInWorldSpace
                                 ? hit.m_hitNormalLocal
                                 : hit.m_collisionObject->getWorldTransform().getBasis() * hit.m_hitNormalLocal;
    // Returning the old fraction leaves this hit out and lets the search go on to surfaces that
    // face the ray.
    if (normal.dot(to - from) >= 0.0f) return m_closestHitFraction;  // leaving a surface
    // Bullet drops candidates beyond this fraction, so the last hit accepted is the nearest.
    m_closestHitFraction = hit.m_hitFraction;
    m_collisionObject = hit.m_collisionObject;
    // The point lies at the hit fraction between the ends: 0.25 of a ray from x = 0 to x = 20
    // gives x = 5.
    result = {hit.m_collisionObject, childIndex(hit.m_localShapeInfo), normal, from.lerp(to, hit.m_hitFraction)};
    return hit.m_hitFraction;
  }

  CastFilter filter;
  btVector3 from, to;
  CastResult result;
};

// The counterpart of RayCallback for a moving shape. It keeps the direction instead of the end
// points, because Bullet supplies the contact point itself.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  SweepCallback(CastFilter filter, const btVector3& direction) : filter(filter), direction(direction) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ConvexResultCallback::needsCollision(proxy) && filter.accepts(*proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& hit, bool normalInWorldSpace) override {
    const btVector3 normal = normalInWorldSpace
                                 ? hit.m_hitNormalLocal
                                 : hit.m_hitCollisionObject->getWorldTransform().getBasis() * hit.m_hitNormalLocal;
    if (normal.dot(direction) >= 0.0f) return m_closestHitFraction;  // touching, but moving away
    m_closestHitFraction = hit.m_hitFraction;
    // Despite the field's name, Bullet gives this point in world space, so it needs no transform.
    result = {hit.m_hitCollisionObject, childIndex(hit.m_localShapeInfo), normal, hit.m_hitPointLocal};
    return hit.m_hitFraction;
  }

  CastFilter filter;
  btVector3 direction;
  CastResult result;
};

}  // namespace

// --- Object keys ----------------------------------------------------------------------------

PhysicsWorld::Impl::BodyKey PhysicsWorld::Impl::keyOf(const btCollisionObject& object) {
  // These are the three indices buildOwnBody stores. Rebuilding a body keeps the key, because the
  // slot's generation stays the same, so an overlap carries on across a setting change.
  // Registering again gives a new generation and so a new key.
  return {object.getUserIndex3(), static_cast<uint32_t>(object.getUserIndex()),
          static_cast<uint32_t>(object.getUserIndex2())};
}

// A key whose slot was freed or reused fails the generation check and gives null.
SceneObject* PhysicsWorld::Impl::objectOf(const btCollisionObject& object, int childIndex) {
  const BodyKey key = keyOf(object);
  if (key.kind == static_cast<int>(BodyKind::Collider)) {
    const Entry* e = entry({key.index, key.generation});
    return e ? &e->collider->object() : nullptr;
  }
  const Compound* c = compound({key.index, key.generation});
  if (!c) return nullptr;
  // A box given as data has a source of generation 0, which entry() refuses, so the hit falls
  // through to the compound's owner. The same happens when the baked collider's handle is no
  // longer valid.
  if (childIndex >= 0 && childIndex < static_cast<int>(c->sources.size())) {
    if (const Entry* e = entry(c->sources[childIndex])) return &e->collider->object();
  }
  return c->owner.get();
}

// Takes a key rather than a body, since a pair remembered from the last step may name a body that
// has been destroyed.
SceneObject* PhysicsWorld::Impl::liveObjectOf(const BodyKey& key) {
  if (key.kind == static_cast<int>(BodyKind::Collider)) {
    const Entry* e = entry({key.index, key.generation});
    return e && e->collider->isActiveAndEnabled() ? &e->collider->object() : nullptr;
  }
  const Compound* c = compound({key.index, key.generation});
  return c ? c->owner.get() : nullptr;
}

// --- Trigger reports ------------------------------------------------------------------------

void PhysicsWorld::Impl::reportTriggers() {
  current.clear();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject& a = *manifold.getBody0();
    const btCollisionObject& b = *manifold.getBody1();
    const bool aTrigger = isTriggerBody(a);
    const bool bTrigger = isTriggerBody(b);
    if (!(aTrigger || bTrigger) || !penetrating(manifold)) continue;
    // With a solid as `a` and a trigger as `b`, the swap below puts the trigger first. Dispatch
    // relies on that order.
    TriggerPair pair{keyOf(a), keyOf(b)};
    // Of two trigger volumes the lower key speaks as the trigger, so the pair reads the same each step.
    if (!aTrigger || (bTrigger && pair.other < pair.trigger)) std::swap(pair.trigger, pair.other);
    current.push_back(pair);
  }
  // Sorting brings equal pairs together for unique, and set_difference needs both of its ranges
  // sorted.
  std::sort(current.begin(), current.end());
  current.erase(std::unique(current.begin(), current.end()), current.end());

  entered.clear();
  exited.clear();
  // If the last step held pairs {A, B} and this one holds {B, C}, then C was entered and A was
  // exited, while B is reported in neither list.
  std::set_difference(current.begin(), current.end(), overlaps.begin(), overlaps.end(), std::back_inserter(entered));
  std::set_difference(overlaps.begin(), overlaps.end(), current.begin(), current.end(), std::back_inserter(exited));
  // The new state is stored before any handler runs. The old list stays in `current` as spare
  // capacity and is cleared at the next report.
  overlaps.swap(current);

  // Handlers may hide or destroy either side, so each report checks again that both are live.
  for (const TriggerPair& pair : exited) {
    // Exits go out before entries. A pair with a side that is gone or disabled by now gets no exit
    // report.
    SceneObject* trigger = liveObjectOf(pair.trigger);
    SceneObject* other = trigger ? liveObjectOf(pair.other) : nullptr;
    if (other) world.dispatchTriggerExited(*trigger, *other);
  }
  for (const TriggerPair& pair : entered) {
    SceneObject* trigger = liveObjectOf(pair.trigger);
    SceneObject* other = trigger ? liveObjectOf(pair.other) : nullptr;
    if (other) world.dispatchTriggerEntered(*trigger, *other);
  }
}

// --- Casts ----------------------------------------------------------------------------------

namespace {

// The fraction is of the capped distance that normaliseCast left, so callers must pass that value:
// 0.25 of 20 gives a hit distance of 5.
std::optional<RayHit> toHit(PhysicsWorld::Impl& impl, const CastResult& result, float fraction, float maxDistance) {
  if (!result.object) return std::nullopt;
  return RayHit{toGlm(result.point), glm::normalize(toGlm(result.normal)), fraction * maxDistance,
                impl.objectOf(*result.object, result.child)};
}

}  // namespace

std::optional<RayHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            const SceneObject* ignore) {
  glm::vec3 unit = direction;
  if (!normaliseCast(origin, unit, maxDistance)) return std::nullopt;
  // Colliders registered or changed since the last step may still lack an up-to-date body, and the
  // cast would miss them.
  impl_->flushPending();
  const btVector3 from = toBt(origin);
  const btVector3 to = toBt(origin + unit * maxDistance);
  RayCallback callback({*impl_, ignore}, from, to);
  impl_->dynamics.rayTest(from, to, callback);
  return toHit(*impl_, callback.result, callback.m_closestHitFraction, maxDistance);
}

std::optional<RayHit> PhysicsWorld::sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                               float maxDistance, const SceneObject* ignore) {
  glm::vec3 unit = direction;
  // The negated test refuses a NaN radius as well as zero and negative ones.
  if (!normaliseCast(origin, unit, maxDistance) || !(radius > 0.0f) || !std::isfinite(radius)) return std::nullopt;
  impl_->flushPending();
  btSphereShape sphere(radius);
  // A sphere looks the same however it is turned, so both ends use the identity rotation.
  const btTransform from = toBt(glm::quat(1, 0, 0, 0), origin);
  const btTransform to = toBt(glm::quat(1, 0, 0, 0), origin + unit * maxDistance);
  SweepCallback callback({*impl_, ignore}, toBt(unit));
  impl_->dynamics.convexSweepTest(&sphere, from, to, callback);
  // The distance is how far the sphere's centre travels, not how far away the contact point is. A
  // sphere of radius 0.5 sent straight at a wall 5 away reports about 4.5.
  return toHit(*impl_, callback.result, callback.m_closestHitFraction, maxDistance);
}

}  // namespace mz::platform
