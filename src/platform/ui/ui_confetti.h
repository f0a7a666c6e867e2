// Confetti over the interface: a ParticlePool in the element's own space (0 … 1 across its rect,
// y up) drawn as small tumbling rectangles in up to four colours, on top of what the canvas drew
// before it. It steps with the physics' fixed step like the scene's particles, so a seeded game
// makes the same confetti; its slots are made with it, so it allocates nothing once made.
#pragma once

#include <array>
#include <vector>

#include "platform/render/particle_pool.h"
#include "platform/ui/ui_graphic.h"

namespace mz::platform {

class Random;

class UiConfetti : public ComponentOf<UiConfetti, UiGraphic> {
 public:
  static constexpr std::string_view kTypeName = "UiConfetti";

  explicit UiConfetti(int capacity = 96);
  UiConfetti(const UiConfetti& other);

  std::array<Color, ParticlePool::kMaxColours> colours{};
  float pieceSize = 14.0f;  // reference pixels

  // `count` pieces falling from just above the top edge across its width.
  int rain(int count, Random& random);
  const ParticlePool& pool() const { return pool_; }

  void onPhysicsStep() override;
  void draw(const UiDrawContext& context) override;

 private:
  ParticlePool pool_;
  std::vector<glm::mat4> scratch_;
};

}  // namespace mz::platform
