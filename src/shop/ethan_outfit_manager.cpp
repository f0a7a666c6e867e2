/*
 * Lets the player buy and wear outfits, keeping the chosen number and a bought flag per outfit in
 * the store. CheckIfClothesBought rebuilds the view from those values, while ApplyCloth and
 * BuyCloth change them and then tell the message bar. Outfit 0 is the default, so materials are
 * indexed by outfit number, but prices and buttons sit one lower.
 */
#include "shop/ethan_outfit_manager.h"

#include <string>

#include "platform/engine/engine_services.h"
#include "platform/store/pref_store.h"
#include "shop/item_purchase.h"
#include "shop/notification_pop_up.h"
#include "shop/saved_reads.h"

namespace mz::shop {

void EthanOutfitManager::bindActions(platform::ActionTable& actions) {
  actions.add("CheckIfClothesBought", [this] { CheckIfClothesBought(); });
  actions.add("ApplyDefault", [this] { ApplyCloth(0); });
  actions.add("UpdateCoinEnergyHint", [this] { UpdateCoinEnergyHint(); });
  for (int i = 1; i <= state::kClothCount; ++i) {
    // Each action captures its own `i` by value: BuyCloth_3 buys outfit 3, whose price and buttons
    // are at index 2.
    actions.add("ApplyCloth_" + std::to_string(i), [this, i] { ApplyCloth(i); });
    actions.add("BuyCloth_" + std::to_string(i), [this, i] { BuyCloth(i); });
  }
}

void EthanOutfitManager::CheckIfClothesBought() {
  const platform::PrefStore& prefs = engine().prefs();
  ClothNumber = savedClothNumber(prefs);
  putOn(EthanBodyRenderer, Clothes, ClothNumber);
  for (int i = 1; i <= state::kClothCount; ++i) {
    showOwned(BuyClothButtons[i - 1], ApplyClothButtons[i - 1], prefs.getInt(state::clothBoughtKey(i)) != 0);
  }
}

void EthanOutfitManager::ApplyCloth(int k) {
  if (k < 0 || k > state::kClothCount) return;
  platform::PrefStore& prefs = engine().prefs();
  ClothNumber = k;
  prefs.setInt(state::kClothNumber, k);
  putOn(EthanBodyRenderer, Clothes, k);
  prefs.setString(state::kShopItemName, kOutfitChanged);
  tell(NotificationPopUp);
}

void EthanOutfitManager::BuyCloth(int i) {
  if (i < 1 || i > state::kClothCount) return;
  platform::PrefStore& prefs = engine().prefs();
  // Refreshes TotalCoins and stores the outcome text either way; the outfit number and the flag
  // are written only after the coins are taken.
  if (payForItem(prefs, ClothCosts[i - 1], "New Outfit", TotalCoins)) {
    prefs.setInt(state::kClothNumber, i);
    prefs.setInt(state::clothBoughtKey(i), 1);
    showOwned(BuyClothButtons[i - 1], ApplyClothButtons[i - 1], true);
  }
  tell(NotificationPopUp);
  UpdateCoinEnergyHint();
}

void EthanOutfitManager::UpdateCoinEnergyHint() {
  showNumber(TotalCoinsShop, savedCount(engine().prefs(), state::kTotalCoins));
}

}  // namespace mz::shop
