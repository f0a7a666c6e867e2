// Static compounds: many boxes in one Bullet body, which steps about ten times cheaper than a
// body per box (docs/perf.md).
#include <bit>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_impl.h"
#include "platform/physics/physics_shapes.h"

namespace mz::platform {
namespace {

// By type name (neither has subclasses): a dynamic_cast per component of every piece was a
// noticeable part of building a large maze.
bool bakeable(const BoxCollider& box) {
  // A static body cannot follow a moving object and a trigger must not be solid, so neither may
  // join. Whether the box is enabled is not asked: hidden ones are collected too.
  return !box.isTrigger() && !box.object().findComponentByTypeName(RigidBody::kTypeName);
}

void collectBakeable(SceneObject& object, std::vector<BoxCollider*>& out) {
  for (const auto& component : object.components()) {
    if (component->typeName() != BoxCollider::kTypeName) continue;
    // The type name match above is what makes this cast valid.
    auto* box = static_cast<BoxCollider*>(component.get());
    if (bakeable(*box)) out.push_back(box);
  }
  for (SceneObject* child : object.children()) collectBakeable(*child, out);
}

}  // namespace

StaticCompoundId PhysicsWorld::addStaticCompound(SceneObject& owner, std::span<const StaticBox> boxes) {
  const StaticCompoundId id = impl_->newCompound(owner, boxes.size());
  Impl::Compound& compound = *impl_->compound(id);
  // The empty handle marks a box with no collider behind it; maintainCompounds() skips such boxes,
  // so they stay until the whole compound is dropped.
  for (const StaticBox& box : boxes) impl_->addBox(compound, box, ColliderHandle{});
  impl_->finishCompound(id.index);
  return id;
}

StaticCompoundId PhysicsWorld::bakeStaticColliders(SceneObject& root) {
  SceneObject* const roots[] = {&root};
  return impl_->bake(roots).front();
}

std::vector<StaticCompoundId> PhysicsWorld::bakeStaticColliders(std::span<SceneObject* const> roots) {
  return impl_->bake(roots);
}

// Adds no boxes itself: it opens a compound per root, tells each piece its id and marks it dirty.
// If two roots share a piece, the later root's id overwrites the earlier one.
std::vector<StaticCompoundId> PhysicsWorld::Impl::bake(std::span<SceneObject* const> roots) {
  std::vector<StaticCompoundId> ids;
  ids.reserve(roots.size());
  std::vector<BoxCollider*> pieces;
  for (SceneObject* root : roots) {
    pieces.clear();
    collectBakeable(*root, pieces);
    const StaticCompoundId id = newCompound(*root, pieces.size());
    for (BoxCollider* piece : pieces) {
      piece->bakedInto_ = id;
      markDirty(piece->handle_);  // hidden pieces join when they are shown
    }
    // Set even for a root without pieces, so that maintainCompounds() still finishes it.
    compound(id)->changed = true;
    ids.push_back(id);
  }
  flushPending();  // once, after every root's pieces know their compound
  return ids;
}

void PhysicsWorld::removeStaticCompound(StaticCompoundId id) {
  // A stale or zero id resolves to null, so removing twice does nothing.
  if (impl_->compound(id)) impl_->dropCompound(id.index);
}

// Reuses a dropped slot before growing the list. The generation was raised by the drop, so slot 3
// given out as {3, 1} comes back as {3, 2} and the old id no longer matches. The capacity only
// reserves memory; it is no limit.
StaticCompoundId PhysicsWorld::Impl::newCompound(SceneObject& owner, size_t capacity) {
  uint32_t index;
  if (!freeCompounds.empty()) {
    index = freeCompounds.back();
    freeCompounds.pop_back();
  } else {
    index = static_cast<uint32_t>(compounds.size());
    compounds.emplace_back();
  }
  Compound& c = compounds[index];
  c.live = true;
  c.owner = owner.ref();
  c.shape = std::make_unique<StaticCompoundShape>(static_cast<int>(capacity));
  c.boxes.reserve(capacity);
  c.sources.reserve(capacity);
  return {index, c.generation};
}

PhysicsWorld::Impl::Compound* PhysicsWorld::Impl::compound(StaticCompoundId id) {
  if (!id || id.index >= compounds.size()) return nullptr;
  Compound& c = compounds[id.index];
  return c.live && c.generation == id.generation ? &c : nullptr;
}

btCollisionShape* PhysicsWorld::Impl::addBox(Compound& c, const StaticBox& box, ColliderHandle source) {
  // Keyed by the exact bits of the half extents: a hundred equal boxes share one btBoxShape, which
  // c.shapes owns and the compound merely points to.
  const BoxSize size{std::bit_cast<uint32_t>(box.halfExtents.x), std::bit_cast<uint32_t>(box.halfExtents.y),
                     std::bit_cast<uint32_t>(box.halfExtents.z)};
  std::unique_ptr<btBoxShape>& shape = c.shapes[size];
  if (!shape) shape = makeBox(box.halfExtents);
  c.shape->addChildShape(toBt(glm::normalize(box.rotation), box.center), shape.get());
  // Child i of the shape, boxes[i] and sources[i] must describe the same box.
  c.boxes.push_back(shape.get());
  c.sources.push_back(source);
  c.changed = true;
  return shape.get();
}

// Both tests count: a piece baked again elsewhere can still have a child shape while its id
// already names the other compound.
bool PhysicsWorld::Impl::holdsChild(const Entry* e, StaticCompoundId id) {
  return e && e->compoundChild && e->collider->bakedInto_ == id;
}

// Brings the Bullet body in line with the boxes: none left removes it, an existing one gets new
// bounds, and otherwise one is built. A compound that emptied therefore gets a new body once a box
// joins.
void PhysicsWorld::Impl::finishCompound(uint32_t index) {
  Compound& c = compounds[index];
  c.changed = false;
  if (c.boxes.empty()) {  // an empty compound has no bounds Bullet could use
    if (c.body) dynamics.removeRigidBody(c.body.get());
    c.body.reset();
    return;
  }
  if (c.body) {
    dynamics.updateSingleAabb(c.body.get());
    return;
  }
  c.shape->buildTree();
  // Zero mass makes the body static, and its start transform is the identity, so the children's
  // transforms are world poses.
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, c.shape.get());
  c.body = std::make_unique<btRigidBody>(info);
  c.body->setUserIndex(static_cast<int>(index));
  c.body->setUserIndex2(static_cast<int>(c.generation));
  c.body->setUserIndex3(static_cast<int>(BodyKind::Compound));
  // Static bodies are masked out, so compounds never form collision pairs with other static
  // bodies.
  dynamics.addRigidBody(c.body.get(), btBroadphaseProxy::StaticFilter,
                        btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

// Leaving must come first: both boxes would carry the same handle, and the search in
// leaveCompoundNow() stops at the first match.
void PhysicsWorld::Impl::joinCompound(uint32_t entryIndex, Compound& c) {
  Entry& e = entries[entryIndex];
  leaveCompoundNow(e);  // a changed piece replaces its old box
  const auto& box = static_cast<const BoxCollider&>(*e.collider);
  e.compoundChild = addBox(c, staticBoxOf(box), box.handle_);
}

// Mirrors Bullet's own swap-with-last removal, so the parallel arrays keep matching the children.
void PhysicsWorld::Impl::removeChild(Compound& c, int child) {
  // Removing child 1 of A, B, C, D leaves A, D, C in the shape and in both arrays. The btBoxShape
  // stays in c.shapes, as other boxes may use it.
  c.shape->removeChildShapeByIndex(child);
  std::swap(c.boxes[child], c.boxes.back());
  c.boxes.pop_back();
  std::swap(c.sources[child], c.sources.back());
  c.sources.pop_back();
  c.changed = true;
}

// Takes out one piece at once by a linear search. When many leave, hasLeavers lets
// maintainCompounds() clear them in a single pass. If the compound is already gone, only the
// pointer is cleared.
void PhysicsWorld::Impl::leaveCompoundNow(Entry& e) {
  if (!e.compoundChild) return;
  Compound* c = compound(e.collider->bakedInto_);
  const ColliderHandle source = e.collider->handle_;
  for (int i = 0; c && i < static_cast<int>(c->sources.size()); ++i) {
    if (c->sources[i].index != source.index || c->sources[i].generation != source.generation) continue;
    removeChild(*c, i);
    // Bullet does not shrink a compound's bounds when a child is removed.
    c->shape->recalculateLocalAabb();
    break;
  }
  e.compoundChild = nullptr;
}

// The order matters: pieces are released while the generation still matches, the body leaves the
// world before it is freed, and the body goes before the shapes it points to.
void PhysicsWorld::Impl::dropCompound(uint32_t index) {
  Compound& c = compounds[index];
  for (size_t i = 0; i < c.sources.size(); ++i) {
    // Pieces still shown get bodies of their own.
    Entry* e = entry(c.sources[i]);
    if (holdsChild(e, {index, c.generation})) {
      e->compoundChild = nullptr;
      markDirty(c.sources[i]);
    }
  }
  if (c.body) dynamics.removeRigidBody(c.body.get());
  c.body.reset();
  c.shape.reset();
  c.boxes.clear();
  c.sources.clear();
  c.shapes.clear();
  c.owner = {};
  c.live = false;
  c.hasLeavers = false;
  c.changed = false;
  ++c.generation;
  freeCompounds.push_back(index);
}

// Handles dead owners first, then leavers, then rebuilding, so one finishCompound() covers every
// removal made here.
void PhysicsWorld::Impl::maintainCompounds() {
  for (uint32_t index = 0; index < compounds.size(); ++index) {
    Compound& c = compounds[index];
    if (!c.live) continue;
    if (!c.owner.alive()) {
      dropCompound(index);
      continue;
    }
    if (c.hasLeavers) {
      c.hasLeavers = false;
      // Back to front: what Bullet swaps into a removed slot has been looked at already.
      for (int i = static_cast<int>(c.sources.size()) - 1; i >= 0; --i) {
        if (!c.sources[i]) continue;
        const Entry* e = entry(c.sources[i]);
        if (!holdsChild(e, {index, c.generation})) removeChild(c, i);
      }
      c.shape->recalculateLocalAabb();
    }
    if (c.changed) finishCompound(index);
  }
}

}  // namespace mz::platform
