/*
 * Runs a world's Bullet simulation and keeps a slot for each registered collider. Registration and
 * setting changes only mark slots dirty; flushPending later gives each marked slot a body of its
 * own or a box in a compound. A step flushes, copies object poses and forces into Bullet,
 * simulates, copies dynamic poses back and reports triggers last, when handlers can add or remove
 * colliders without upsetting the loops over bodies. Handles carry a generation, so one kept after
 * its slot was freed finds nothing.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/physics/physics_impl.h"
#include "platform/physics/physics_shapes.h"

namespace mz::platform {

PhysicsWorld* physicsOf(const World& world) { return static_cast<PhysicsWorld*>(world.service(ServiceSlot::Physics)); }

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>(world)) {
  world_.setService(ServiceSlot::Physics, this);
}

PhysicsWorld::~PhysicsWorld() {
  // Another PhysicsWorld may have taken the slot since, and its registration must stay.
  if (world_.service(ServiceSlot::Physics) == this) world_.setService(ServiceSlot::Physics, nullptr);
}

void PhysicsWorld::step(float seconds) {
  if (!(seconds > 0.0f) || !std::isfinite(seconds)) return;
  impl_->flushPending();
  impl_->pushPosesToBullet();
  // With zero substeps Bullet advances once by exactly `seconds`, not in fixed slices, so the
  // caller sets the step length.
  impl_->dynamics.stepSimulation(seconds, 0);
  impl_->pullPosesFromBullet();
  impl_->reportTriggers();
}

int PhysicsWorld::bodyCount() {
  // Counts waiting colliders too. Baked pieces share their compound's body and are not counted
  // singly.
  impl_->flushPending();
  return impl_->dynamics.getNumCollisionObjects();
}

PhysicsWorld::Impl::Impl(World& world) : world(world) {
  dynamics.setGravity(toBt(kGravity));
  // Static bodies never move on their own; the few that are moved get their bounds updated then.
  dynamics.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
  // Bodies must leave `dynamics` while it still exists. Colliders can outlive this object, and an
  // empty handle tells them they are unregistered.
  for (Entry& e : entries) {
    if (!e.collider) continue;
    destroyOwnBody(e);
    e.collider->handle_ = {};
  }
  for (uint32_t i = 0; i < compounds.size(); ++i) {
    if (compounds[i].live) dropCompound(i);
  }
}

// --- Registration ---------------------------------------------------------------------------

void PhysicsWorld::Impl::addCollider(Collider& collider) {
  uint32_t index;
  if (!freeEntries.empty()) {
    index = freeEntries.back();
    freeEntries.pop_back();
  } else {
    index = static_cast<uint32_t>(entries.size());
    entries.emplace_back();
  }
  Entry& e = entries[index];
  e.collider = &collider;
  collider.handle_ = {index, e.generation};
  markDirty(collider.handle_);
  // Another collider of the object may have been driving its rigid body until now.
  if (collider.object().getComponent<RigidBody>()) markObjectDirty(collider.object());
}

void PhysicsWorld::Impl::removeCollider(Collider& collider) {
  // A collider that is not registered finds no entry, so removing it twice does nothing the second
  // time.
  Entry* e = entry(collider.handle_);
  if (!e) return;
  destroyOwnBody(*e);
  if (e->compoundChild) {
    if (Compound* c = compound(collider.bakedInto_)) c->hasLeavers = true;
    e->compoundChild = nullptr;
  }
  const uint32_t index = collider.handle_.index;
  // Cleared before markObjectDirty below, so this collider is neither marked again nor chosen to
  // drive the rigid body.
  collider.handle_ = {};
  e->collider = nullptr;
  e->rigid = nullptr;
  e->dirty = false;
  // Makes old handles stale: after slot 5 goes from generation 1 to 2, the handle {5, 1} no longer
  // matches.
  ++e->generation;
  freeEntries.push_back(index);
  // If it drove the object's rigid body, the next solid collider takes over.
  if (collider.object().getComponent<RigidBody>()) markObjectDirty(collider.object());
}

PhysicsWorld::Impl::Entry* PhysicsWorld::Impl::entry(ColliderHandle handle) {
  if (!handle || handle.index >= entries.size()) return nullptr;
  Entry& e = entries[handle.index];
  return e.collider && e.generation == handle.generation ? &e : nullptr;
}

// Also returns a kinematic body, since the test is only that a RigidBody drives the entry.
btRigidBody* PhysicsWorld::Impl::dynamicBody(ColliderHandle handle) {
  Entry* e = entry(handle);
  return e && e->rigid ? e->body.get() : nullptr;
}

void PhysicsWorld::Impl::markDirty(ColliderHandle handle) {
  Entry* e = entry(handle);
  // The flag keeps a slot from being queued again for each further change.
  if (!e || e->dirty) return;
  e->dirty = true;
  dirtyEntries.push_back(handle.index);
}

void PhysicsWorld::Impl::markObjectDirty(const SceneObject& object) {
  for (const auto& component : object.components()) {
    if (auto* collider = dynamic_cast<Collider*>(component.get())) markDirty(collider->handle_);
  }
}

// --- Bodies ---------------------------------------------------------------------------------

RigidBody* PhysicsWorld::Impl::drivingRigidBody(const Collider& collider) const {
  if (collider.isTrigger()) return nullptr;
  // By type name: this runs for every collider built, thousands of them in a maze.
  auto* rigid = static_cast<RigidBody*>(collider.object().findComponentByTypeName(RigidBody::kTypeName));
  if (!rigid || !rigid->isActiveAndEnabled()) return nullptr;
  for (const auto& component : collider.object().components()) {
    auto* other = dynamic_cast<const Collider*>(component.get());
    // The first registered solid collider in component order drives. With a trigger, a box and a
    // capsule, the box drives the rigid body and the capsule gets a static body.
    if (other && !other->isTrigger() && other->handle_) return other == &collider ? rigid : nullptr;
  }
  return nullptr;
}

btTransform PhysicsWorld::Impl::bodyTransform(const SceneObject& object, const glm::vec3& offset) const {
  const glm::quat rotation = object.worldRotation();
  return toBt(rotation, object.worldPosition() + rotation * offset);
}

void PhysicsWorld::Impl::flushPending() {
  maintainCompounds();
  // Rebuilding can mark further entries (a rigid body passing to another collider), and so can
  // dropping a compound (its pieces get bodies of their own).
  while (!dirtyEntries.empty()) {
    // Goes by index because rebuild can append to this vector, which would invalidate iterators.
    // Appended slots are handled in the same pass, before the clear.
    for (size_t i = 0; i < dirtyEntries.size(); ++i) rebuild(dirtyEntries[i]);
    dirtyEntries.clear();
    maintainCompounds();
  }
}

void PhysicsWorld::Impl::rebuild(uint32_t index) {
  Entry& e = entries[index];
  // The queue may hold a slot that was freed, or hold it twice after reuse. The first visit clears
  // the flag and later ones stop here.
  if (!e.collider || !e.dirty) return;
  e.dirty = false;
  Collider& collider = *e.collider;
  Compound* baked = compound(collider.bakedInto_);
  // Only a solid box that no rigid body drives can stay in its compound. Anything else needs its
  // own body for its trigger flag, motion or shape.
  if (baked && !collider.isTrigger() && !drivingRigidBody(collider) && collider.typeName() == BoxCollider::kTypeName) {
    destroyOwnBody(e);
    joinCompound(index, *baked);
  } else {
    leaveCompoundNow(e);
    buildOwnBody(index);
  }
}

void PhysicsWorld::Impl::buildOwnBody(uint32_t index) {
  Entry& e = entries[index];
  Collider& collider = *e.collider;
  destroyOwnBody(e);  // a moving body leaves its velocity with its RigidBody

  const SceneObject& object = collider.object();
  const glm::vec3 scale = worldScale(object);
  e.shape = makeShape(collider, scale);
  // Scaled here once, so bodyTransform only rotates it: a centre of (0, 1, 0) at scale 2 gives (0,
  // 2, 0).
  e.offset = collider.center() * scale;
  e.rigid = drivingRigidBody(collider);

  const bool dynamic = e.rigid && !e.rigid->isKinematic();
  // Bullet treats zero mass as immovable, which suits static and kinematic bodies alike.
  const float mass = dynamic ? e.rigid->mass() : 0.0f;
  btVector3 inertia(0, 0, 0);
  if (dynamic) e.shape->calculateLocalInertia(mass, inertia);
  // There is no motion state: pushPosesToBullet and pullPosesFromBullet carry the poses instead.
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, e.shape.get(), inertia);
  info.m_startWorldTransform = bodyTransform(object, e.offset);
  info.m_friction = collider.friction();
  info.m_restitution = 0.0f;
  e.body = std::make_unique<btRigidBody>(info);
  btRigidBody& body = *e.body;
  body.setUserIndex(static_cast<int>(index));
  body.setUserIndex2(static_cast<int>(e.generation));
  body.setUserIndex3(static_cast<int>(BodyKind::Collider));
  if (collider.isTrigger())
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);

  int group = btBroadphaseProxy::StaticFilter;
  // Bullet pairs two bodies only if each one's mask holds the other's group. Static bodies leave
  // each other out, so a static trigger does not report static walls.
  int mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
  if (e.rigid) {
    configureMovingBody(body, *e.rigid, e.rigid->velocity_);
    e.rigid->body_ = collider.handle_;
    // Kinematic bodies meet static trigger volumes too.
    group = dynamic ? int(btBroadphaseProxy::DefaultFilter) : int(btBroadphaseProxy::KinematicFilter);
    mask = btBroadphaseProxy::AllFilter;
  }
  // Comes after configureMovingBody, because adding a body gives it the world's gravity unless the
  // flag against that is already set.
  dynamics.addRigidBody(&body, group, mask);
  e.syncedPosition = object.worldPosition();
  e.syncedRotation = object.worldRotation();
  e.bodiedAt = static_cast<uint32_t>(bodied.size());
  bodied.push_back(index);
}

void PhysicsWorld::Impl::destroyOwnBody(Entry& e) {
  if (e.body) {
    if (e.rigid) {
      // Saved so that a rebuild can hand the velocity to the new body and motion goes on.
      e.rigid->velocity_ = toGlm(e.body->getLinearVelocity());
      e.rigid->body_ = {};
    }
    // The body leaves the world before it is freed, and the shape goes last because the body
    // points to it.
    dynamics.removeRigidBody(e.body.get());
    e.body.reset();
    // The last body takes its place: tearing down a level of N pieces stays O(N).
    const uint32_t moved = bodied.back();
    // With `bodied` as {4, 7, 9}, removing entry 7 moves 9 into its place, giving {4, 9}, and
    // entry 9 now records place 1.
    bodied[e.bodiedAt] = moved;
    entries[moved].bodiedAt = e.bodiedAt;
    bodied.pop_back();
  }
  e.shape.reset();
  e.rigid = nullptr;
}

// --- Stepping -------------------------------------------------------------------------------

void PhysicsWorld::Impl::pushPosesToBullet() {
  for (uint32_t index : bodied) {
    Entry& e = entries[index];
    const SceneObject& object = e.collider->object();
    const glm::vec3 position = object.worldPosition();
    const glm::quat rotation = object.worldRotation();
    btRigidBody& body = *e.body;
    if (position != e.syncedPosition || rotation != e.syncedRotation) {
      // Game code moved the object (a teleport, a turn, a moved wall): the body follows.
      body.setWorldTransform(bodyTransform(object, e.offset));
      // A kinematic body takes neither branch. Its interpolation transform stays at the old pose,
      // from which Bullet works out the velocity it pushes others with.
      if (!e.rigid) {
        body.setInterpolationWorldTransform(body.getWorldTransform());
        dynamics.updateSingleAabb(&body);
      } else if (!e.rigid->isKinematic()) {
        body.setInterpolationWorldTransform(body.getWorldTransform());
        body.activate(true);
      }
      e.syncedPosition = position;
      e.syncedRotation = rotation;
    }
    if (e.rigid) {
      const glm::vec3 force = e.rigid->force_;
      // Cleared even for a kinematic body, so a force lasts one step and never piles up.
      e.rigid->force_ = glm::vec3(0.0f);
      if (force != glm::vec3(0.0f) && !e.rigid->isKinematic()) {
        body.applyCentralForce(toBt(force));
        body.activate(true);
      }
    }
  }
}

void PhysicsWorld::Impl::pullPosesFromBullet() {
  for (uint32_t index : bodied) {
    Entry& e = entries[index];
    // A sleeping body has not moved, so its object is left alone.
    if (!e.rigid || e.rigid->isKinematic() || !e.body->isActive()) continue;
    SceneObject& object = e.collider->object();
    const btTransform& transform = e.body->getWorldTransform();
    const glm::quat rotation = glm::normalize(toGlm(transform.getRotation()));
    // Undoes bodyTransform: a body at height 3 with an unrotated offset of 1 puts the object's
    // origin at height 2.
    object.setWorldPosition(toGlm(transform.getOrigin()) - rotation * e.offset);
    object.setWorldRotation(rotation);
    // Read back from the object, since its setters may round. Storing Bullet's values could make
    // the next push see a move that nobody made.
    e.syncedPosition = object.worldPosition();
    e.syncedRotation = object.worldRotation();
  }
}

}  // namespace mz::platform
