/*
 * Switches between two shop areas: both press actions call select(), which sets both buttons and
 * both panels from one flag, so they stay in step.
 */
#include "shop/area_selection_buttons.h"

#include "platform/ui/ui_button.h"

namespace mz::shop {

void AreaSelectionButtons::bindActions(platform::ActionTable& actions) {
  actions.add("OnClothesAreaButtonPressed", [this] { OnClothesAreaButtonPressed(); });
  actions.add("OnSpecksAreaButtonPressed", [this] { OnSpecksAreaButtonPressed(); });
}

void AreaSelectionButtons::select(bool clothes) {
  // The open area's button is disabled and the other enabled; an empty button reference is
  // skipped.
  if (platform::UiButton* button = ClothesAreaButton.get()) button->setInteractable(!clothes);
  if (platform::UiButton* button = SpecksAreaButton.get()) button->setInteractable(clothes);
  ClothesAreaPannel.setActive(clothes);
  SpecksAreaPannel.setActive(!clothes);
}

}  // namespace mz::shop
