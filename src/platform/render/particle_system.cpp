/*
 * Ties a particle pool to the renderer and the fixed step, and hands out its matrices colour by
 * colour.
 */
#include "platform/render/particle_system.h"

#include "platform/core/time.h"
#include "platform/render/renderer.h"

namespace mz::platform {

ParticleSystem::ParticleSystem(int capacity) : pool_(capacity), scratch_(static_cast<size_t>(pool_.capacity())) {}

// The copy gets an empty pool of equal capacity: live particles and the registration stay with the
// original.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : ComponentOf(other),
      mesh(other.mesh),
      colours(other.colours),
      layers(other.layers),
      pool_(other.pool_.capacity()),
      scratch_(other.scratch_.size()) {}

// Every colour shares scratch_, so a further call overwrites the span returned before.
std::span<const glm::mat4> ParticleSystem::matricesOfColour(int colour) {
  const int written = pool_.matricesOfColour(colour, scratch_);
  return {scratch_.data(), static_cast<size_t>(written)};
}

void ParticleSystem::onEnabled() {
  if (Renderer* renderer = rendererOf(world())) renderer->addParticleSystem(*this);
}

void ParticleSystem::onDisabled() {
  if (slot_.owner) slot_.owner->removeParticleSystem(*this);
}

void ParticleSystem::onPhysicsStep() { pool_.step(Time::kFixedStep); }

}  // namespace mz::platform
