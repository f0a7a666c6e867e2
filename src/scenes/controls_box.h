// The settings' controls box: a "Change keys" button in the settings box opens it in the box's
// place, with a row of the player's two keys per action, a status line, "Reset to defaults" and
// "Back" (settings/key_rebinder.h).
#pragma once

#include "platform/ui/ui_builder.h"

namespace mz::scenes {

// The opening button goes into `settingsBox` at `opener`; the hidden box into `card`.
void buildControlsBox(platform::SceneObject& card, platform::SceneObject& settingsBox,
                      const platform::ui::Place& opener);

}  // namespace mz::scenes
