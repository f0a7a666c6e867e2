// The desktop's way into and out of the pause menu: the player's pause keys (Escape and P unless
// changed), gamepad B and gamepad Start pause a running level, step back from a sub-panel, and
// resume from the pause menu.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::level {

class PauseMenuControl;

class PauseKeys : public platform::ComponentOf<PauseKeys> {
 public:
  static constexpr std::string_view kTypeName = "PauseKeys";

  platform::CompRef<level::PauseMenuControl> PauseMenuControl;

  // Runs at any time scale, so the keys work while the game is paused.
  void onFrame() override;
};

}  // namespace mz::level
