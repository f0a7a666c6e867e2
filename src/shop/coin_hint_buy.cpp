/*
 * Sells hints for coins. One table ties each bundle size to its price, price text and action name,
 * and drives the bindings, the price display and HintBuy alike. A purchase travels through
 * ItemCost, ItemReward and ItemName, which must be filled before complete() checks the balance,
 * writes the new counts and reports the outcome.
 */
#include "shop/coin_hint_buy.h"

#include <array>

#include "platform/engine/engine_services.h"
#include "platform/store/pref_store.h"
#include "shop/item_purchase.h"
#include "shop/notification_pop_up.h"
#include "shop/saved_reads.h"
#include "state/pref_keys.h"

namespace mz::shop {

namespace {

// Members are named by pointer because the table is constant while prices belong to a component;
// `this->*bundle.cost` reads the price at the time of use.
struct Bundle {
  int count;
  int32_t CoinHintBuy::*cost;
  CoinHintBuy::Text CoinHintBuy::*costText;
  std::string_view action;
};
constexpr std::array<Bundle, 6> kBundles = {{
    {1, &CoinHintBuy::Hint_1_Cost, &CoinHintBuy::Hint_1_CostText, "Hint_1_Buy"},
    {3, &CoinHintBuy::Hint_3_Cost, &CoinHintBuy::Hint_3_CostText, "Hint_3_Buy"},
    {10, &CoinHintBuy::Hint_10_Cost, &CoinHintBuy::Hint_10_CostText, "Hint_10_Buy"},
    {25, &CoinHintBuy::Hint_25_Cost, &CoinHintBuy::Hint_25_CostText, "Hint_25_Buy"},
    {50, &CoinHintBuy::Hint_50_Cost, &CoinHintBuy::Hint_50_CostText, "Hint_50_Buy"},
    {100, &CoinHintBuy::Hint_100_Cost, &CoinHintBuy::Hint_100_CostText, "Hint_100_Buy"},
}};

}  // namespace

void CoinHintBuy::bindActions(platform::ActionTable& actions) {
  for (const Bundle& bundle : kBundles) {
    // Captures only the count, so HintBuy looks the price up at each press.
    actions.add(std::string(bundle.action), [this, count = bundle.count] { HintBuy(count); });
  }
  actions.add("LC_HintBuy", [this] { LC_HintBuy(); });
  actions.add("OnItemValuesSet", [this] { OnItemValuesSet(); });
  actions.add("UpdateCoinEnergyHint", [this] { UpdateCoinEnergyHint(); });
}

void CoinHintBuy::onStart() {
  for (const Bundle& bundle : kBundles) showNumber(this->*bundle.costText, this->*bundle.cost);
  showNumber(LcHintCostText, LcHintCost);
}

void CoinHintBuy::HintBuy(int count) {
  for (const Bundle& bundle : kBundles) {
    if (bundle.count != count) continue;
    ItemCost = this->*bundle.cost;
    ItemReward = count;
    // Always the plural, also for the single hint: "1 One Use Hints".
    ItemName = std::to_string(count) + " One Use Hints";
    OnItemValuesSet();
  }
}

void CoinHintBuy::LC_HintBuy() {
  // Fills the same three fields as a bundle, but complete(false) credits level-complete hints.
  ItemReward = 1;
  ItemCost = LcHintCost;
  ItemName = "1 Level Complete Hints";
  complete(false);
}

void CoinHintBuy::complete(bool oneUse) {
  platform::PrefStore& prefs = engine().prefs();
  const int32_t coins = savedCount(prefs, state::kTotalCoins);
  std::string_view message = kNotEnoughCoins;
  // An exact balance is enough. With 120 coins, a cost of 50 and a reward of 3 on top of 2 hints,
  // the store ends at 70 coins and 5 hints; with 40 coins both counts stay and the refusal text is
  // kept.
  if (coins >= ItemCost) {
    prefs.setInt(state::kTotalCoins, coins - ItemCost);
    const std::string_view key = oneUse ? state::kTotalOneUseHints : state::kTotalLCHints;
    const int32_t hints = savedCount(prefs, key) + ItemReward;
    prefs.setInt(key, hints);
    (oneUse ? TotalOneUseHints : TotalLCHints) = hints;
    message = ItemName;
  }
  // The outcome text is stored before the bar is told to update, since tell() passes no text
  // itself.
  prefs.setString(state::kShopItemName, message);
  tell(NotificationPopUp);
  UpdateCoinEnergyHint();
}

// Reads the store and not TotalOneUseHints or TotalLCHints, which stay 0 until the first purchase
// of their kind.
void CoinHintBuy::UpdateCoinEnergyHint() {
  const platform::PrefStore& prefs = engine().prefs();
  showNumber(ShopTotalCoins, savedCount(prefs, state::kTotalCoins));
  showNumber(ShopHintOneUse, savedCount(prefs, state::kTotalOneUseHints));
  showNumber(ShopHintLC, savedCount(prefs, state::kTotalLCHints));
}

}  // namespace mz::shop
