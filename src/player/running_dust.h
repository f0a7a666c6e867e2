// Puffs of dust from the character's feet while it runs on the ground: a few small particles every
// few physics steps while it moves faster than a walk, none while it stands, walks or falls.
#pragma once

#include <glm/vec3.hpp>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class ParticleSystem;
}

namespace mz::player {

class RunningDust : public platform::ComponentOf<RunningDust> {
 public:
  static constexpr std::string_view kTypeName = "RunningDust";
  static constexpr int kStepsBetweenPuffs = 4;

  platform::CompRef<platform::ParticleSystem> dust;
  float runningSpeed = 3.0f;  // m/s over the ground from which it raises dust

  void onStart() override;
  void onPhysicsStep() override;

 private:
  glm::vec3 last_{0.0f};
  int stepsToPuff_ = 0;
};

}  // namespace mz::player
