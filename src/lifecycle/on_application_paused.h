// In a level scene: leaving the application, or its window losing focus, while the level is being
// played pauses it, so the player comes back to the pause menu; the focus keeps "GameIsOpen" in
// step.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::level {
class PauseMenuControl;
}

namespace mz::lifecycle {

class OnApplicationPaused : public platform::ComponentOf<OnApplicationPaused> {
 public:
  static constexpr std::string_view kTypeName = "OnApplicationPaused";

  platform::CompRef<level::PauseMenuControl> PauseMenuControl;
  platform::ObjectRef PlayerControlPannel;

  // Pause and resume alike, and a loss of focus: only while the play controls show (the level is
  // being played), so on the return, with the pause menu already open, nothing more happens.
  void onAppPause(bool paused) override;
  void onAppFocus(bool focused) override;

 private:
  void pauseRunningLevel();
};

}  // namespace mz::lifecycle
