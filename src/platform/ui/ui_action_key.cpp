/*
 * Polls the input in onFrame and passes a press of `action` on to the UiButton of the same object,
 * if it has one.
 */
#include "platform/ui/ui_action_key.h"

#include "platform/core/scene_object.h"
#include "platform/engine/engine_services.h"
#include "platform/input/input.h"
#include "platform/ui/ui_button.h"

namespace mz::platform {

void UiActionKey::onFrame() {
  if (!engine().input().actionPressed(action)) return;
  if (UiButton* button = object().getComponent<UiButton>(); button && button->interactable()) button->click();
}

}  // namespace mz::platform
