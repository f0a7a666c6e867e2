/*
 * Turns the input state of one frame into calls on the interface: the mouse and touches become
 * pointer downs, moves and ups, while keys and gamepad buttons move or submit the focus. Neither
 * function keeps state of its own; which pointers are pressed and what has focus is asked of the
 * UiSystem.
 */
#include "platform/engine/pointer_routing.h"

#include "platform/input/input.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/ui_system.h"

namespace mz::platform {

void routePointers(const Input& input, UiSystem& ui) {
  const glm::vec2 mouse = input.pointerPosition();
  if (input.mouseButtonPressed(MouseButton::Left)) ui.pointerDown(kMousePointerId, mouse);
  // Asked after the down above, so a press and release within one frame still arrive in order as
  // down, move, up. An unpressed mouse sends no moves.
  if (ui.isPressed(kMousePointerId)) ui.pointerMove(kMousePointerId, mouse);
  if (input.mouseButtonReleased(MouseButton::Left)) ui.pointerUp(kMousePointerId, mouse);

  for (const Touch& touch : input.touches()) {
    // Ids outside 0 to kMaxPointers - 1 are dropped for every phase, so such a finger never leaves
    // a half-finished press.
    if (touch.id < 0 || touch.id >= static_cast<int>(UiSystem::kMaxPointers)) continue;
    switch (touch.phase) {
      case TouchPhase::Began: ui.pointerDown(touch.id, touch.position); break;
      case TouchPhase::Moved: ui.pointerMove(touch.id, touch.position); break;
      case TouchPhase::Stationary: break;
      case TouchPhase::Ended: ui.pointerUp(touch.id, touch.position); break;
    }
  }
}

// Tab and the d-pad move between buttons and Return presses the focused one; the arrow keys are
// left to walking.
void routeFocusKeys(const Input& input, UiSystem& ui) {
  const bool shift = input.keyHeld("Left Shift") || input.keyHeld("Right Shift");
  if (input.keyPressed("Tab")) ui.moveFocus(shift ? FocusMove::Previous : FocusMove::Next);
  if (input.gamepadButtonPressed(GamepadButton::DpadUp)) ui.moveFocus(FocusMove::Up);
  if (input.gamepadButtonPressed(GamepadButton::DpadDown)) ui.moveFocus(FocusMove::Down);
  if (input.gamepadButtonPressed(GamepadButton::DpadLeft)) ui.moveFocus(FocusMove::Left);
  if (input.gamepadButtonPressed(GamepadButton::DpadRight)) ui.moveFocus(FocusMove::Right);
  const bool submit = input.keyPressed("Return") || input.gamepadButtonPressed(GamepadButton::A);
  // Checked after the moves above, so Tab and Return in the same frame submit the newly focused
  // button.
  if (submit && ui.focusedObject()) ui.submitFocus();
}

}  // namespace mz::platform
