// The start trigger: the first collider to cross it starts the level clock and closes the tip.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class Animator;
}

namespace mz::level {

class TimeDisplay;

class StartTimeDisplay : public platform::ComponentOf<StartTimeDisplay> {
 public:
  static constexpr std::string_view kTypeName = "StartTimeDisplay";

  // How long the tip's closing animation has before the tip goes, in game time.
  static constexpr double kTipCloseSeconds = 0.5;

  platform::CompRef<level::TimeDisplay> TimeDisplay;       // switched off in the scene until this fires
  platform::ObjectRef TimeTip;                             // shown at the start of the level
  platform::CompRef<platform::Animator> CloseTimeTipAnim;  // switched off until this fires

  // Entering again changes nothing on the running clock.
  void onTriggerEntered(platform::SceneObject& other) override;
};

}  // namespace mz::level
