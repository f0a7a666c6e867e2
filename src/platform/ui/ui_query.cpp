/*
 * Answers from the scene tree as it is now, so callers need not run a layout first.
 */
#include "platform/ui/ui_query.h"

#include "platform/core/world.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_selectable.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"

namespace mz::platform {

Rect2 screenRectOf(const SceneObject& element) {
  const UiSystem* ui = uiOf(element.world());
  // The placement is worked out up to the root on every call, so a parent moved a moment ago
  // already counts.
  return placementOf(element, ui ? ui->screenSize() : glm::vec2(1280.0f, 720.0f)).rect;
}

glm::vec2 screenCenter(const SceneObject& element) { return center(screenRectOf(element)); }

bool isInteractable(const SceneObject& object) {
  const UiSelectable* control = object.getComponent<UiSelectable>();
  return control && control->interactable();
}

UiText* firstTextInChildren(const SceneObject& object) { return object.findComponentInChildren<UiText>(); }

}  // namespace mz::platform
