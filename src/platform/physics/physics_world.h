// The physics world behind rigid bodies, colliders, triggers and casts.
// (Owned by the physics module; the engine calls step() once per fixed step.)
#pragma once

namespace mz::platform {

class World;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  // One fixed step of `seconds`; then reports trigger entries and exits to the world.
  void step(float seconds);

 private:
  World& world_;
};

}  // namespace mz::platform
