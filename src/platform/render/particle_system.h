// Draws a ParticlePool: one instanced draw per colour of the pool's live particles, each particle
// the system's mesh at its place, spin and size. It steps with the physics' fixed step (game
// time: a paused game freezes its particles), so a seeded game makes the same particles every run.
// The pool's slots and the matrices' scratch are made with the component: a steady frame allocates
// nothing. Glows are best drawn with an additive material (MaterialDesc::additive): a few pixels,
// no lighting.
#pragma once

#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/handles.h"
#include "platform/render/particle_pool.h"
#include "platform/render/render_resources.h"

namespace mz::platform {

class ParticleSystem : public ComponentOf<ParticleSystem> {
 public:
  static constexpr std::string_view kTypeName = "ParticleSystem";

  explicit ParticleSystem(int capacity = 64);
  ParticleSystem(const ParticleSystem& other);

  MeshHandle mesh;
  std::array<MaterialHandle, ParticlePool::kMaxColours> colours{};  // by a particle's colour index
  uint32_t layers = 1;                                              // drawn by cameras whose culling mask shares a bit

  // Up to `count` particles of `burst`; `random` is the game's source (the engine's).
  int emit(const ParticleBurst& burst, int count, Random& random) { return pool_.emit(burst, count, random); }
  const ParticlePool& pool() const { return pool_; }

  // The live particles of `colour` as model matrices; valid until the next step.
  std::span<const glm::mat4> matricesOfColour(int colour);

  void onEnabled() override;
  void onDisabled() override;
  void onPhysicsStep() override;

 private:
  friend class Renderer;
  ParticlePool pool_;
  std::vector<glm::mat4> scratch_;  // capacity() matrices, made once
  RegistrySlot slot_;
};

}  // namespace mz::platform
