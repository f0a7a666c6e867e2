/*
 * Feeds a particle pool and draws its pieces as flat rounded rectangles. rain() adds pieces,
 * onPhysicsStep() moves them, and draw() maps their 0 to 1 positions onto the element's rect.
 */
#include "platform/ui/ui_confetti.h"

#include <cmath>

#include "platform/core/time.h"

namespace mz::platform {

// The scratch size is read from the pool, so `pool_` must stay declared before `scratch_`. Steps
// are turned on because the UiGraphic base turns them off.
UiConfetti::UiConfetti(int capacity) : pool_(capacity), scratch_(static_cast<size_t>(pool_.capacity())) {
  setReceivesSteps(true);
  raycastTarget = false;  // the panel's buttons beneath stay pressable
}

// A copy takes the look and the capacity but not the falling pieces: its pool is made new.
UiConfetti::UiConfetti(const UiConfetti& other)
    : ComponentOf(other),
      colours(other.colours),
      pieceSize(other.pieceSize),
      pool_(other.pool_.capacity()),
      scratch_(other.scratch_.size()) {
  setReceivesSteps(true);
}

int UiConfetti::rain(int count, Random& random) {
  ParticleBurst burst;
  // Together with the spread this starts pieces at x 0 to 1 and y 1.00 to 1.06, so they enter from
  // above the rect.
  burst.origin = {0.5f, 1.03f, 0.0f};
  burst.originSpread = {0.5f, 0.03f, 0.0f};
  burst.velocity = {0.0f, -0.18f, 0.0f};
  burst.velocitySpread = {0.10f, 0.08f, 0.0f};
  burst.gravity = {0.0f, -0.22f, 0.0f};
  burst.drag = 0.6f;
  burst.lifeMin = 2.2f;
  burst.lifeMax = 3.2f;
  burst.size = 1.0f;
  burst.spin = 9.0f;
  burst.colourCount = ParticlePool::kMaxColours;
  return pool_.emit(burst, count, random);
}

void UiConfetti::onPhysicsStep() { pool_.step(Time::kFixedStep); }

void UiConfetti::draw(const UiDrawContext& context) {
  if (pool_.liveCount() == 0) return;
  const float side = pieceSize * context.scale.x;
  for (int colour = 0; colour < ParticlePool::kMaxColours; ++colour) {
    const Color c = multiply(colours[static_cast<size_t>(colour)], {1.0f, 1.0f, 1.0f, context.opacity});
    // One buffer is refilled for each colour; it has room for the whole pool in case all pieces
    // share a colour.
    const int count = pool_.matricesOfColour(colour, scratch_);
    for (int i = 0; i < count; ++i) {
      const glm::mat4& m = scratch_[static_cast<size_t>(i)];
      // The piece tumbling in 3D, seen flat: its axes' lengths on the screen.
      const float w = side * std::max(std::abs(m[0][0]) + 0.3f * std::abs(m[1][0]), 0.15f);
      // The 0.15 floor keeps a piece seen edge-on visible. With a side of 28 pixels it is never
      // under 4.2 wide or 2.52 high.
      const float h = 0.6f * side * std::max(std::abs(m[1][1]) + 0.3f * std::abs(m[0][1]), 0.15f);
      const float x = context.rect.x + m[3][0] * context.rect.w, y = context.rect.y + m[3][1] * context.rect.h;
      context.draw.rect({x - 0.5f * w, y - 0.5f * h, w, h}, c, 0.15f * side);
    }
  }
}

}  // namespace mz::platform
