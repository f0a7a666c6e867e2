// Shows the player's energy-star balance.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class UiText;
}

namespace mz::progression {

class EnergyStarManager : public platform::ComponentOf<EnergyStarManager> {
 public:
  static constexpr std::string_view kTypeName = "EnergyStarManager";

  platform::CompRef<platform::UiText> TotalEnergyStarDisp;  // set by the scene builder

  // Shows "TotalEnergyStars" again; for controls and animations to call after a change.
  void UpdateEnergyText();

  void bindActions(platform::ActionTable& actions) override;
  void onStart() override { UpdateEnergyText(); }
};

}  // namespace mz::progression
