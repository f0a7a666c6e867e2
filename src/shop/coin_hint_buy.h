// Hints for coins in the shop: six bundles of one-use hints and single level-complete hints,
// each with its price shown; results go to the message bar and the shop's counters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class UiText;
}

namespace mz::shop {

class NotificationPopUp;

class CoinHintBuy : public platform::ComponentOf<CoinHintBuy> {
 public:
  static constexpr std::string_view kTypeName = "CoinHintBuy";
  using Text = platform::CompRef<platform::UiText>;

  platform::CompRef<shop::NotificationPopUp> NotificationPopUp;
  // Prices in coins, set by the scene.
  int32_t LcHintCost = 0;
  int32_t Hint_1_Cost = 0, Hint_3_Cost = 0, Hint_10_Cost = 0, Hint_25_Cost = 0, Hint_50_Cost = 0, Hint_100_Cost = 0;
  Text LcHintCostText, Hint_1_CostText, Hint_3_CostText, Hint_10_CostText, Hint_25_CostText, Hint_50_CostText,
      Hint_100_CostText;
  Text ShopHintLC, ShopHintOneUse, ShopTotalCoins;  // the shop's counters
  // The purchase under way.
  int32_t ItemCost = 0;
  int32_t ItemReward = 0;
  std::string ItemName;
  // The new counts after the last purchase of each kind.
  int32_t TotalOneUseHints = 0;
  int32_t TotalLCHints = 0;

  // The bundle of `count` one-use hints (1, 3, 10, 25, 50 or 100); other counts sell nothing.
  void HintBuy(int count);
  void LC_HintBuy();
  // Completes a one-use purchase from ItemCost, ItemReward and ItemName.
  void OnItemValuesSet() { complete(true); }
  void UpdateCoinEnergyHint();

  void bindActions(platform::ActionTable& actions) override;
  void onStart() override;

 private:
  // Coins first, then the hints of the kind; the bar and the counters either way.
  void complete(bool oneUse);
};

}  // namespace mz::shop
