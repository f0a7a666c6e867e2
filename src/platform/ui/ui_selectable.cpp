/*
 * Keeps four flags (interactable, held, hovered, focused) and turns them into one tint. Pointer
 * and focus calls change a flag and then call applyLook(), which picks the look from all of them,
 * so the order in which they change does not matter.
 */
#include "platform/ui/ui_selectable.h"

#include "platform/core/scene_object.h"
#include "platform/ui/ui_graphic.h"

namespace mz::platform {

void UiSelectable::setInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  applyLook();
}

void UiSelectable::setFocused(bool focused) {
  focused_ = focused;
  applyLook();
}

void UiSelectable::onPointerDown(const PointerEvent&) {
  if (!interactable_) {
    refusedPress.emit();
    return;
  }
  held_ = true;
  applyLook();
}

void UiSelectable::onPointerUp(const PointerEvent& event) {
  // Saved before clearing, so a release without an accepted press never clicks.
  const bool wasHeld = held_;
  held_ = false;
  applyLook();
  if (wasHeld && interactable_ && event.overHandler) onClicked();
}

void UiSelectable::onPointerEnter() {
  hovered_ = true;
  applyLook();
}

void UiSelectable::onPointerExit() {
  hovered_ = false;
  applyLook();
}

// A control hidden mid-press never hears the release; it must not come back looking pressed.
void UiSelectable::onDisabled() {
  held_ = false;
  hovered_ = false;
  applyLook();
}

void UiSelectable::applyLook() {
  UiGraphic* graphic = targetGraphic ? targetGraphic.get() : object().getComponent<UiGraphic>();
  if (!graphic) return;
  // The first match wins: disabled hides pressed, and pressed hides hover and focus.
  if (!interactable_) {
    graphic->setTint(looks.disabled);
  } else if (held_) {
    graphic->setTint(looks.pressed);
  } else if (hovered_ || focused_) {
    graphic->setTint(looks.hover);
  } else {
    graphic->setTint(looks.normal);
  }
}

}  // namespace mz::platform
