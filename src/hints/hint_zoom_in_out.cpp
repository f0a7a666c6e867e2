/*
 * Switches between the two hint views; both buttons and the start go through showView(), so one
 * view is active at a time.
 */
#include "hints/hint_zoom_in_out.h"

#include "platform/ui/ui_button.h"

namespace mz::hints {

void HintZoomInOut::bindActions(platform::ActionTable& actions) {
  actions.add("ZoomOutPressed", [this] { ZoomOutPressed(); });
  actions.add("ZoomInPressed", [this] { ZoomInPressed(); });
}

void HintZoomInOut::ZoomOutPressed() { showView(true); }

void HintZoomInOut::ZoomInPressed() { showView(false); }

void HintZoomInOut::showView(bool zoomedOut) {
  // The button for the view already shown is disabled: zoomed out, just zooming in can be pressed.
  if (platform::UiButton* in = ZoomInButton.get()) in->setInteractable(zoomedOut);
  if (platform::UiButton* out = ZoomOutButton.get()) out->setInteractable(!zoomedOut);
  ZoomedOutHint.setActive(zoomedOut);
  ScrollableHint.setActive(!zoomedOut);
}

}  // namespace mz::hints
