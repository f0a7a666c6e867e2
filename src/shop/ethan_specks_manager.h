// The specks area of the shop: the preview's specks wear the chosen colour, the yellow and the
// white light each have a buy and a wear button, and blue is every player's.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/render/handles.h"
#include "shop/saved_reads.h"
#include "state/pref_keys.h"

namespace mz::platform {
class MeshRenderer;
class UiButton;
class UiText;
}  // namespace mz::platform

namespace mz::shop {

class NotificationPopUp;

class EthanSpecksManager : public platform::ComponentOf<EthanSpecksManager> {
 public:
  static constexpr std::string_view kTypeName = "EthanSpecksManager";
  using Buttons = std::array<platform::CompRef<platform::UiButton>, state::kSpecksCount>;

  platform::CompRef<shop::NotificationPopUp> NotificationPopUp;
  platform::CompRef<platform::MeshRenderer> EthanSpecksRenderer;  // the preview's specks
  std::vector<platform::MaterialHandle> SpecksColorMaterial;      // 0 yellow, 1 white, 2 blue
  int32_t n = 0;                                                  // the material index last shown
  std::array<int32_t, state::kSpecksCount> SpecksCosts{};         // item 1 (yellow), item 2 (white)
  Buttons BuySpecksButtons;
  Buttons ApplySpecksButtons;
  platform::CompRef<platform::UiText> TotalCoinsShop;
  int32_t TotalCoins = 0;  // as last read

  // Each item's buttons follow its purchase flag; the preview wears the saved colour.
  void CheckIfSpecksBought();
  // Wears blue, yellow or white; the light takes the colour when its level starts.
  void ApplyDefault() { wear(kBlueSpecks); }
  void ApplyYellow() { wear(kYellowSpecks); }
  void ApplyWhite() { wear(kWhiteSpecks); }
  // Buys item `i` (1 yellow, 2 white); the colour worn stays as it is.
  void BuySpecks(int i);
  void UpdateCoinEnergyHint();

  void bindActions(platform::ActionTable& actions) override;
  void onStart() override { CheckIfSpecksBought(); }

 private:
  void wear(int index);
};

}  // namespace mz::shop
