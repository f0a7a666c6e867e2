/*
 * Pointer clicks, submit and key presses all end in this one guarded call.
 */
#include "platform/ui/ui_button.h"

namespace mz::platform {

void UiButton::click() {
  if (!interactable()) return;
  onClick.invoke();
  clicked.emit();
}

}  // namespace mz::platform
