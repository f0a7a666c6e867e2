// Marks a button as its screen's way back (a panel's back or close button, a box's "No"): gamepad
// B clicks the top-most shown one that is interactable (UiSystem::routeBack). The Escape key keeps
// its own meaning, which each screen gives it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace mz::platform {

class UiBackButton : public ComponentOf<UiBackButton> {
 public:
  static constexpr std::string_view kTypeName = "UiBackButton";
  UiBackButton() { setReceivesSteps(false); }
};

// Marks `button` and hands it back, for builders.
inline SceneObject& markBack(SceneObject& button) {
  button.addComponent<UiBackButton>();
  return button;
}

}  // namespace mz::platform
