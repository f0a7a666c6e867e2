// Mirrors the energy pool and its countdown on the level-selection and shop panels while either
// is shown, from the saved state the energy pool writes.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class UiText;
}

namespace mz::progression {

class LevelSelectionShopEnergyLevelManager : public platform::ComponentOf<LevelSelectionShopEnergyLevelManager> {
 public:
  static constexpr std::string_view kTypeName = "LevelSelectionShopEnergyLevelManager";

  // References, set by the scene builders; any may be unset (a level scene has no shop).
  platform::ObjectRef ShopPannel;
  platform::ObjectRef LSelectionP;
  platform::CompRef<platform::UiText> LStextEnergy, LStextTimer;
  platform::CompRef<platform::UiText> ShopTextEnergy, ShopTextTimer;

  // The refresh step: all four texts, when either panel is shown.
  void onPhysicsStep() override;
};

}  // namespace mz::progression
