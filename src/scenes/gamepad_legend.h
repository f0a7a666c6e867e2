// The gamepad's buttons for the help panels: a row of drawn buttons (A, B, Start, the d-pad and the
// two sticks), each over what it does.
#pragma once

#include "platform/ui/ui_builder.h"

namespace mz::scenes {

// "GamepadLegend" at `where` in `parent`; `where.size.x` is shared among the six.
platform::SceneObject& buildGamepadLegend(platform::SceneObject& parent, const platform::ui::Place& where);

}  // namespace mz::scenes
