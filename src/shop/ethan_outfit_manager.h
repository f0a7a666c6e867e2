// The outfit area of the shop: the preview wears the chosen outfit, each of the four outfits for
// sale has a buy and a wear button, and every result goes to the message bar.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/render/handles.h"
#include "state/pref_keys.h"

namespace mz::platform {
class MeshRenderer;
class UiButton;
class UiText;
}  // namespace mz::platform

namespace mz::shop {

class NotificationPopUp;

class EthanOutfitManager : public platform::ComponentOf<EthanOutfitManager> {
 public:
  static constexpr std::string_view kTypeName = "EthanOutfitManager";
  using Buttons = std::array<platform::CompRef<platform::UiButton>, state::kClothCount>;

  platform::CompRef<shop::NotificationPopUp> NotificationPopUp;
  platform::CompRef<platform::MeshRenderer> EthanBodyRenderer;  // the preview's body
  std::vector<platform::MaterialHandle> Clothes;                // outfit k at index k, 0 … 4
  std::array<int32_t, state::kClothCount> ClothCosts{};         // outfit i's price at i - 1
  Buttons BuyClothButtons;
  Buttons ApplyClothButtons;
  platform::CompRef<platform::UiText> TotalCoinsShop;
  int32_t TotalCoins = 0;   // as last read
  int32_t ClothNumber = 0;  // the outfit the preview shows

  // The preview wears the saved outfit; each outfit's buttons follow its purchase flag.
  void CheckIfClothesBought();
  // Wears outfit `k` (0 the default, 1 … 4); the wear button's state is the only guard.
  void ApplyCloth(int k);
  // Buys outfit `i` (1 … 4) and makes it the levels' outfit; the preview stays as it is.
  void BuyCloth(int i);
  void UpdateCoinEnergyHint();

  void bindActions(platform::ActionTable& actions) override;
  void onStart() override { CheckIfClothesBought(); }
};

}  // namespace mz::shop
