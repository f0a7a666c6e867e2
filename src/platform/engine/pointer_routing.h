// Feeds this frame's mouse and touches from the input layer to the interface's pointer routing, and
// keyboard and gamepad focus moves to its buttons.
#pragma once

namespace mz::platform {

class Input;
class UiSystem;

void routePointers(const Input& input, UiSystem& ui);
void routeFocusKeys(const Input& input, UiSystem& ui);

}  // namespace mz::platform
