/*
 * Lets the player buy and wear specks colours, saving the worn colour by name and a bought flag
 * per item. CheckIfSpecksBought restores buttons and preview from the store, the Apply actions all
 * go through wear(), and BuySpecks charges coins. Items count from 1 and arrays from 0, so item 1
 * has its price and buttons at index 0.
 */
#include "shop/ethan_specks_manager.h"

#include <string>

#include "platform/engine/engine_services.h"
#include "platform/store/pref_store.h"
#include "shop/item_purchase.h"

namespace mz::shop {

namespace {

// Two texts for one colour: the name that is saved and the text for the message bar. The table's
// order must match SpecksColorMaterial.
struct Wearing {
  std::string_view specksColor;
  std::string_view shopItemName;
};
// By material index.
constexpr std::array<Wearing, kSpecksColourCount> kWearing = {
    {{"Yellow", "Yellow Light Specks"}, {"White", "White Light Specks"}, {"Blue", "Blue Light Specks"}}};

}  // namespace

void EthanSpecksManager::bindActions(platform::ActionTable& actions) {
  actions.add("CheckIfSpecksBought", [this] { CheckIfSpecksBought(); });
  // Wears blue, which has no buy action because it is not for sale.
  actions.add("ApplyDefault", [this] { ApplyDefault(); });
  actions.add("ApplyYellow", [this] { ApplyYellow(); });
  actions.add("ApplyWhite", [this] { ApplyWhite(); });
  actions.add("UpdateCoinEnergyHint", [this] { UpdateCoinEnergyHint(); });
  for (int i = 1; i <= state::kSpecksCount; ++i) {
    actions.add("BuySpecks_" + std::to_string(i), [this, i] { BuySpecks(i); });
  }
}

void EthanSpecksManager::CheckIfSpecksBought() {
  const platform::PrefStore& prefs = engine().prefs();
  for (int i = 1; i <= state::kSpecksCount; ++i) {
    showOwned(BuySpecksButtons[i - 1], ApplySpecksButtons[i - 1], prefs.getInt(state::specksBoughtKey(i)) != 0);
  }
  n = savedSpecksIndex(prefs);
  // A material list too short for the index leaves the preview as it was.
  putOn(EthanSpecksRenderer, SpecksColorMaterial, n);
}

void EthanSpecksManager::wear(int index) {
  platform::PrefStore& prefs = engine().prefs();
  // The index is used unchecked, so a new caller must keep it from 0 to below kSpecksColourCount.
  const Wearing& choice = kWearing[static_cast<size_t>(index)];
  prefs.setString(state::kSpecksColor, choice.specksColor);
  prefs.setString(state::kShopItemName, choice.shopItemName);
  n = index;
  putOn(EthanSpecksRenderer, SpecksColorMaterial, index);
  tell(NotificationPopUp);
}

void EthanSpecksManager::BuySpecks(int i) {
  if (i < 1 || i > state::kSpecksCount) return;
  platform::PrefStore& prefs = engine().prefs();
  // Success changes only the coins, the flag and the buttons; wearing the colour takes a separate
  // Apply action. On refusal the bar is still told, as payForItem has stored the text for it.
  if (payForItem(prefs, SpecksCosts[i - 1], "New Specks Light", TotalCoins)) {
    prefs.setInt(state::specksBoughtKey(i), 1);
    showOwned(BuySpecksButtons[i - 1], ApplySpecksButtons[i - 1], true);
  }
  tell(NotificationPopUp);
  UpdateCoinEnergyHint();
}

void EthanSpecksManager::UpdateCoinEnergyHint() {
  showNumber(TotalCoinsShop, savedCount(engine().prefs(), state::kTotalCoins));
}

}  // namespace mz::shop
