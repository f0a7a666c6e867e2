// A fixed number of short-lived particles: bursts are emitted into free slots, each particle
// flies under gravity and drag, spins, shrinks at the end of its life and frees its slot. Every
// slot is allocated when the pool is made, so emitting and stepping never allocate; a burst larger
// than the free slots emits only what fits. Given the same random source and steps, two pools
// hold the same particles.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "platform/render/render_math.h"

namespace mz::platform {

class Random;

// How one burst's particles start and move.
struct ParticleBurst {
  glm::vec3 origin{0.0f};
  glm::vec3 originSpread{0.0f};  // each particle starts within ± this of the origin, per axis
  glm::vec3 velocity{0.0f};
  glm::vec3 velocitySpread{0.0f};  // ± per axis
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  float drag = 0.0f;  // the share of its speed a particle loses per second
  float lifeMin = 1.0f, lifeMax = 1.0f;
  float size = 0.1f;    // the particle mesh's scale
  float spin = 0.0f;    // radians per second at most, about a random axis
  int colourCount = 1;  // each particle takes one of this many colours (the renderer's materials)
};

class ParticlePool {
 public:
  static constexpr int kMaxColours = 4;

  explicit ParticlePool(int capacity);

  // Starts up to `count` particles; returns how many fitted.
  int emit(const ParticleBurst& burst, int count, Random& random);
  // Moves every particle on by `seconds`; the ones past their life free their slots.
  void step(float seconds);
  void clear() { live_ = 0; }

  int capacity() const { return static_cast<int>(particles_.size()); }
  int liveCount() const { return live_; }
  glm::vec3 position(int index) const { return particles_[static_cast<size_t>(index)].position; }
  // The live particles of one colour as model matrices, written into `out` (capacity() of them
  // fit); returns how many.
  int matricesOfColour(int colour, std::span<glm::mat4> out) const;
  // Around every live particle; empty when none lives.
  Aabb bounds() const;

 private:
  struct Particle {
    glm::vec3 position, velocity, gravity, spinAxis;
    float age, life, size, spin, drag;
    int colour;
  };
  std::vector<Particle> particles_;  // the first live_ are alive
  int live_ = 0;
};

}  // namespace mz::platform
