// The Bullet side of PhysicsWorld (physics module only).
//
// Every enabled collider has an entry. An entry either owns a Bullet body (static, kinematic or
// dynamic) or is a child of a static compound. Bodies are built lazily, before the next step or
// cast, so that a maze that creates and removes thousands of wall pieces in one frame and then
// bakes them never builds a body per piece.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/object_ref.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_shapes.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace mz::platform {

// What a Bullet collision object stands for: its user index is the slot, its user index 2 the
// slot's generation and its user index 3 the kind.
enum class BodyKind : int { Collider = 1, Compound = 2 };

struct PhysicsWorld::Impl {
  struct Entry {
    Collider* collider = nullptr;  // null: a free slot
    uint32_t generation = 1;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> body;          // null while waiting to be built, or while baked
    RigidBody* rigid = nullptr;                 // the rigid body driving it, if any
    btCollisionShape* compoundChild = nullptr;  // its (shared) box inside a compound, while baked
    glm::vec3 offset{0.0f};                     // shape centre from the object's origin, scaled, object frame
    glm::vec3 syncedPosition{0.0f};             // the object's pose as the body last saw it
    glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool dirty = false;
    uint32_t bodiedAt = 0;  // its place in `bodied` while it owns a body, for removal in O(1)
  };

  // A box's half extents, bit for bit.
  using BoxSize = std::array<uint32_t, 3>;
  struct BoxSizeHash {
    size_t operator()(const BoxSize& size) const {
      return (size_t(size[0]) * 73856093u) ^ (size_t(size[1]) * 19349663u) ^ (size_t(size[2]) * 83492791u);
    }
  };

  struct Compound {
    uint32_t generation = 1;
    bool live = false;
    ObjectRef owner;
    std::unique_ptr<StaticCompoundShape> shape;
    std::unique_ptr<btRigidBody> body;
    // Parallel to the compound's children: the box and the baked collider entry it came from
    // (generation 0 for a box given as data). A child is known by its source: a collider that
    // leaves gets a new handle before it can join again.
    std::vector<btBoxShape*> boxes;
    std::vector<ColliderHandle> sources;
    // One box shape per size among the children (a maze's pieces come in a few sizes), so that
    // thousands of pieces do not allocate a shape each.
    std::unordered_map<BoxSize, std::unique_ptr<btBoxShape>, BoxSizeHash> shapes;
    bool hasLeavers = false;  // some baked collider left; its box goes before the next step
    bool changed = false;     // boxes came or went; the body's bounds are out of date
  };

  // Names a Bullet collision object: an entry or a compound, generation-checked.
  struct BodyKey {
    int kind;
    uint32_t index;
    uint32_t generation;
    auto operator<=>(const BodyKey&) const = default;
  };

  struct TriggerPair {
    BodyKey trigger;
    BodyKey other;
    auto operator<=>(const TriggerPair&) const = default;
  };

  explicit Impl(World& world);
  ~Impl();

  // Registration, from the components.
  void addCollider(Collider& collider);
  void removeCollider(Collider& collider);
  void markDirty(ColliderHandle handle);
  void markObjectDirty(const SceneObject& object);  // every registered collider of the object
  Entry* entry(ColliderHandle handle);
  btRigidBody* dynamicBody(ColliderHandle handle);

  // Stepping.
  void flushPending();
  void pushPosesToBullet();
  void pullPosesFromBullet();
  void reportTriggers();

  // Entries and their bodies.
  void rebuild(uint32_t index);
  void buildOwnBody(uint32_t index);
  void destroyOwnBody(Entry& entry);
  RigidBody* drivingRigidBody(const Collider& collider) const;
  btTransform bodyTransform(const SceneObject& object, const glm::vec3& offset) const;

  // Compounds.
  StaticCompoundId newCompound(SceneObject& owner, size_t capacity);
  std::vector<StaticCompoundId> bake(std::span<SceneObject* const> roots);
  Compound* compound(StaticCompoundId id);
  btCollisionShape* addBox(Compound& compound, const StaticBox& box, ColliderHandle source);
  // Whether the entry's collider still has its child in the compound `id`: it was neither
  // removed nor baked into another since.
  static bool holdsChild(const Entry* e, StaticCompoundId id);
  void removeChild(Compound& compound, int child);
  void finishCompound(uint32_t index);
  void joinCompound(uint32_t entryIndex, Compound& compound);
  void leaveCompoundNow(Entry& entry);
  void dropCompound(uint32_t index);
  void maintainCompounds();

  // Casts and reports.
  // The object a hit names: a collider's, a baked piece's (by compound child), or a compound's owner.
  SceneObject* objectOf(const btCollisionObject& object, int childIndex);
  static BodyKey keyOf(const btCollisionObject& object);
  // Null when the body is gone or its collider no longer enabled and shown.
  SceneObject* liveObjectOf(const BodyKey& key);

  World& world;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};

  std::vector<Entry> entries;
  std::vector<uint32_t> freeEntries;
  std::vector<uint32_t> dirtyEntries;
  std::vector<uint32_t> bodied;  // entries that own a body, in no order
  std::vector<Compound> compounds;
  std::vector<uint32_t> freeCompounds;

  std::vector<TriggerPair> overlaps;  // as of the last step, sorted
  std::vector<TriggerPair> current;
  std::vector<TriggerPair> entered;
  std::vector<TriggerPair> exited;
};

}  // namespace mz::platform
