/*
 * Sets off three effects on the first trigger entry: a burst in the world and a shower over the
 * interface at once, then a burst of sparks from a real-time timer. The two helpers only fill in
 * burst settings; the handler picks the systems, the counts and the random source.
 */
#include "level/exit_celebration.h"

#include "platform/core/log.h"
#include "platform/engine/engine_services.h"
#include "platform/render/particle_system.h"
#include "platform/ui/ui_confetti.h"

namespace mz::level {
namespace {

constexpr int kConfettiCount = 96;
constexpr int kSparkCount = 40;
constexpr int kOverlayCount = 70;

platform::ParticleBurst confettiFrom(const glm::vec3& floor, float cellSize) {
  platform::ParticleBurst burst;
  burst.origin = floor + glm::vec3(0.0f, 0.3f, 0.0f);
  // The starting area grows with the cell, 0.75 to the side for a cell of 5, while speeds and
  // sizes are fixed.
  burst.originSpread = {0.15f * cellSize, 0.1f, 0.15f * cellSize};
  burst.velocity = {0.0f, 8.5f, 0.0f};
  burst.velocitySpread = {4.5f, 2.0f, 4.5f};
  burst.gravity = {0.0f, -7.0f, 0.0f};
  burst.drag = 0.9f;
  burst.lifeMin = 1.4f;
  burst.lifeMax = 2.3f;
  burst.size = 0.13f;
  burst.spin = 12.0f;
  burst.colourCount = platform::ParticlePool::kMaxColours;
  return burst;
}

platform::ParticleBurst sparksFrom(const glm::vec3& centre) {
  platform::ParticleBurst burst;
  burst.origin = centre;
  // No base velocity is set here, unlike for the confetti; the spread is twice as wide along the
  // floor as upwards.
  burst.velocitySpread = {5.0f, 2.5f, 5.0f};
  burst.gravity = {0.0f, -1.5f, 0.0f};
  burst.drag = 2.2f;
  burst.lifeMin = 0.6f;
  burst.lifeMax = 1.1f;
  burst.size = 0.09f;
  return burst;
}

}  // namespace

void ExitCelebration::onTriggerEntered(platform::SceneObject& /*other*/) {
  if (celebrations_ > 0) return;  // a character pushed back into the exit is not cheered again
  ++celebrations_;
  platform::logInfo("ExitCelebration: confetti at the exit");
  if (platform::ParticleSystem* system = confetti.get()) {
    system->emit(confettiFrom(floor, cellSize), kConfettiCount, engine().random());
  }
  if (platform::UiConfetti* rain = overlay.get()) rain->rain(kOverlayCount, engine().random());
  after(platform::TimeKind::Real, kSparksSeconds, [this] {
    // The system, the floor and the arrow's height are read when the timer fires, and a reference
    // that is null by then emits nothing.
    if (platform::ParticleSystem* system = sparks.get()) {
      system->emit(sparksFrom(floor + glm::vec3(0.0f, arrowHeight, 0.0f)), kSparkCount, engine().random());
    }
  });
}

}  // namespace mz::level
