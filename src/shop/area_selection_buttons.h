// The shop's two tabs: outfits and specks lights. The pressed tab goes non-interactable and its
// area shows; the other tab comes back and its area hides.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class UiButton;
}

namespace mz::shop {

class AreaSelectionButtons : public platform::ComponentOf<AreaSelectionButtons> {
 public:
  static constexpr std::string_view kTypeName = "AreaSelectionButtons";

  platform::CompRef<platform::UiButton> ClothesAreaButton;
  platform::CompRef<platform::UiButton> SpecksAreaButton;
  platform::ObjectRef ClothesAreaPannel;
  platform::ObjectRef SpecksAreaPannel;

  void OnClothesAreaButtonPressed() { select(true); }
  void OnSpecksAreaButtonPressed() { select(false); }

  void bindActions(platform::ActionTable& actions) override;

 private:
  void select(bool clothes);
};

}  // namespace mz::shop
