// The moment of arrival: the first time something enters the exit, confetti bursts from the exit
// cell and rains over the interface, and a ring of sparks follows from the arrow a moment later. It only adds to the
// picture: the exit's own sequence (the panel, its stars and sounds) runs at its times beside it.
#pragma once

#include <glm/vec3.hpp>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class ParticleSystem;
class UiConfetti;
}  // namespace mz::platform

namespace mz::level {

class ExitCelebration : public platform::ComponentOf<ExitCelebration> {
 public:
  static constexpr std::string_view kTypeName = "ExitCelebration";
  // The sparks come this long after the confetti, in real time.
  static constexpr double kSparksSeconds = 0.35;

  platform::CompRef<platform::ParticleSystem> confetti;
  platform::CompRef<platform::ParticleSystem> sparks;
  platform::CompRef<platform::UiConfetti> overlay;  // over the interface, the opening panel included
  glm::vec3 floor{0.0f};                            // the exit cell's floor centre
  float arrowHeight = 3.0f;                         // above the floor
  float cellSize = 5.0f;

  // How often it has celebrated in this visit of the level: at most once.
  int celebrations() const { return celebrations_; }

  void onTriggerEntered(platform::SceneObject& other) override;

 private:
  int celebrations_ = 0;
};

}  // namespace mz::level
