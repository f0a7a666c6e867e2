// The physics world behind rigid bodies, colliders, trigger volumes and casts (Bullet, single
// precision). The engine calls step() once per fixed step; components reach it through their
// world with physicsOf(), so this module never links the engine.
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace mz::platform {

class Collider;
class RigidBody;
class SceneObject;
class World;

struct RayHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // of the surface that was hit, facing the cast
  float distance = 0.0f;               // from the cast's origin along its direction
  SceneObject* object = nullptr;       // the collider's object (a baked wall piece, or a compound's owner)
};

// One box of a static compound, in world space.
struct StaticBox {
  glm::vec3 center{0.0f};
  glm::vec3 halfExtents{0.5f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// A static compound; zero is none.
struct StaticCompoundId {
  uint32_t index = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
  bool operator==(const StaticCompoundId&) const = default;
};

class PhysicsWorld {
 public:
  static constexpr glm::vec3 kGravity{0.0f, -9.81f, 0.0f};

  // Registers itself as `world`'s physics service; must not outlive `world`.
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One fixed step of `seconds` (usually 0.02): bodies take moved objects' poses, forces apply,
  // Bullet steps, moving bodies write their poses back, then trigger entries and exits are
  // reported to the world.
  void step(float seconds);

  // Closest solid collider along the ray; trigger volumes and every collider of `ignore` are
  // skipped, and so are surfaces the ray leaves rather than enters.
  std::optional<RayHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                const SceneObject* ignore = nullptr);
  // The same with a sphere swept from `origin`; surfaces it already touches and moves away from
  // do not count.
  std::optional<RayHit> sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                                   const SceneObject* ignore = nullptr);

  // One static body holding every box; it stays until removed or until `owner` is destroyed, and
  // casts that hit it report `owner`.
  StaticCompoundId addStaticCompound(SceneObject& owner, std::span<const StaticBox> boxes);
  // Merges every solid BoxCollider under `root` (root included, hidden ones too, none with a
  // RigidBody) into one static compound instead of a body each. Call it once the pieces are in
  // place (after the maze is carved); a baked piece that is later hidden or destroyed leaves the
  // compound, and one that is shown again rejoins it.
  StaticCompoundId bakeStaticColliders(SceneObject& root);
  // The same for several roots at once, a compound each, in their order: baking them one by one
  // would first give every piece under the later roots a body of its own, only to drop it.
  std::vector<StaticCompoundId> bakeStaticColliders(std::span<SceneObject* const> roots);
  void removeStaticCompound(StaticCompoundId id);

  // Bodies in the Bullet world, compounds included (tests and diagnostics).
  int bodyCount();

  struct Impl;

 private:
  friend class Collider;
  friend class RigidBody;

  World& world_;
  std::unique_ptr<Impl> impl_;
};

// The world's physics service, or null when there is none (then colliders and bodies are inert).
PhysicsWorld* physicsOf(const World& world);

}  // namespace mz::platform
