/*
 * Keeps the live particles packed at the front of a preallocated array, with live_ marking where
 * the free slots begin. Emitting fills slots from that mark on, stepping ages and moves particles
 * and closes the gaps left by dead ones, and the queries read just the live front. A particle's
 * index can therefore change at any step.
 */
#include "platform/render/particle_pool.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/random.h"

namespace mz::platform {
namespace {

float within(Random& random, float spread) { return spread * (2.0f * random.unit() - 1.0f); }

glm::vec3 within(Random& random, const glm::vec3& spread) {
  return {within(random, spread.x), within(random, spread.y), within(random, spread.z)};
}

// The last fifth of a life shrinks the particle to nothing, so none vanishes at full size.
float fadeOf(float age, float life) { return std::clamp((life - age) / (0.2f * life), 0.0f, 1.0f); }

}  // namespace

ParticlePool::ParticlePool(int capacity) : particles_(static_cast<size_t>(std::max(capacity, 0))) {}

int ParticlePool::emit(const ParticleBurst& burst, int count, Random& random) {
  // With 64 slots and 60 live, a burst of 10 starts 4; a negative count starts none.
  const int fitting = std::clamp(count, 0, capacity() - live_);
  const int colours = std::clamp(burst.colourCount, 1, kMaxColours);
  for (int i = 0; i < fitting; ++i) {
    Particle& p = particles_[static_cast<size_t>(live_++)];
    p.position = burst.origin + within(random, burst.originSpread);
    p.velocity = burst.velocity + within(random, burst.velocitySpread);
    p.gravity = burst.gravity;
    p.drag = burst.drag;
    p.age = 0.0f;
    // The floor keeps life above zero, because fadeOf() divides by it.
    p.life = std::max(burst.lifeMin + (burst.lifeMax - burst.lifeMin) * random.unit(), 1e-3f);
    p.size = burst.size;
    p.spin = within(random, burst.spin);
    const glm::vec3 axis = within(random, glm::vec3(1.0f)) + glm::vec3(0.0f, 0.01f, 0.0f);
    p.spinAxis = glm::normalize(axis);
    p.colour = random.range(0, colours);
  }
  return fitting;
}

void ParticlePool::step(float seconds) {
  for (int i = 0; i < live_;) {
    Particle& p = particles_[static_cast<size_t>(i)];
    p.age += seconds;
    if (p.age >= p.life) {
      p = particles_[static_cast<size_t>(--live_)];  // the last live one takes the slot
      // The particle moved here has not been stepped yet, so i stays put and the slot is visited
      // again.
      continue;
    }
    p.velocity += p.gravity * seconds;
    // Without the clamp, a drag times step above 1 would reverse the velocity.
    p.velocity *= std::max(0.0f, 1.0f - p.drag * seconds);
    p.position += p.velocity * seconds;
    ++i;
  }
}

int ParticlePool::matricesOfColour(int colour, std::span<glm::mat4> out) const {
  size_t written = 0;
  for (int i = 0; i < live_ && written < out.size(); ++i) {
    const Particle& p = particles_[static_cast<size_t>(i)];
    if (p.colour != colour) continue;
    // With a life of 2 s, the scale is full until 1.6 s and half at 1.8 s.
    const float scale = p.size * fadeOf(p.age, p.life);
    out[written++] = glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), p.position), p.spin * p.age, p.spinAxis),
                                glm::vec3(scale));
  }
  return static_cast<int>(written);
}

Aabb ParticlePool::bounds() const {
  Aabb box;
  for (int i = 0; i < live_; ++i) {
    const Particle& p = particles_[static_cast<size_t>(i)];
    // Uses the full size, not the faded one, so shrinking particles stay inside too.
    box.add(p.position - glm::vec3(p.size));
    box.add(p.position + glm::vec3(p.size));
  }
  return box;
}

}  // namespace mz::platform
