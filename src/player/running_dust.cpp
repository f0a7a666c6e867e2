/*
 * Derives velocity from the change in world position between physics steps and, while that counts
 * as running on the ground, counts steps down to the next puff. onStart seeds the last position;
 * without it the first step would measure a leap from the origin.
 */
#include "player/running_dust.h"

#include <glm/geometric.hpp>

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/engine/engine_services.h"
#include "platform/render/particle_system.h"

namespace mz::player {
namespace {

constexpr int kPuffParticles = 2;
constexpr float kFallingSpeed = 1.0f;  // m/s downwards: in the air, not on the ground

platform::ParticleBurst puffAt(const glm::vec3& feet, const glm::vec3& velocity) {
  platform::ParticleBurst burst;
  burst.origin = feet + glm::vec3(0.0f, 0.08f, 0.0f);
  burst.originSpread = {0.12f, 0.04f, 0.12f};
  burst.velocity = -0.15f * velocity + glm::vec3(0.0f, 0.5f, 0.0f);
  burst.velocitySpread = {0.35f, 0.2f, 0.35f};
  burst.gravity = {0.0f, -0.6f, 0.0f};
  burst.drag = 2.5f;
  burst.lifeMin = 0.35f;
  burst.lifeMax = 0.6f;
  burst.size = 0.09f;
  burst.spin = 2.0f;
  return burst;
}

}  // namespace

void RunningDust::onStart() { last_ = object().worldPosition(); }

void RunningDust::onPhysicsStep() {
  const glm::vec3 now = object().worldPosition();
  const glm::vec3 velocity = (now - last_) / platform::Time::kFixedStep;
  last_ = now;
  const bool running = glm::length(glm::vec3(velocity.x, 0.0f, velocity.z)) >= runningSpeed;
  if (!running || velocity.y < -kFallingSpeed) {
    stepsToPuff_ = 0;
    return;
  }
  // Any stop leaves the counter at 0, so the first running step takes it to -1 and puffs at once.
  // Reloaded with 4, it passes 3, 2 and 1, and the fourth step after that puffs again.
  if (--stepsToPuff_ > 0) return;
  stepsToPuff_ = kStepsBetweenPuffs;
  if (platform::ParticleSystem* system = dust.get()) {
    system->emit(puffAt(now, velocity), kPuffParticles, engine().random());
  }
}

}  // namespace mz::player
