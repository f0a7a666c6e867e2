/*
 * Holds the steps that the shop's purchases and displays share. payForItem only takes the coins
 * and stores the outcome text; recording the item, telling the bar and refreshing the counters are
 * left to its caller. The display helpers skip empty references, so a scene may leave parts out.
 */
#include "shop/item_purchase.h"

#include <string>

#include "platform/core/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/pref_store.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"
#include "shop/notification_pop_up.h"
#include "shop/saved_reads.h"
#include "state/pref_keys.h"

namespace mz::shop {

bool payForItem(platform::PrefStore& prefs, int32_t cost, std::string_view itemName, int32_t& totalCoins) {
  totalCoins = savedCount(prefs, state::kTotalCoins);
  // A balance equal to the cost is enough: 200 coins pay for an item at 200 and leave 0. On
  // refusal totalCoins still receives the current balance, and the stored coins stay as they are.
  if (totalCoins < cost) {
    platform::logInfo("TotalCoins:You only Have" + std::to_string(totalCoins));
    prefs.setString(state::kShopItemName, kNotEnoughCoins);
    return false;
  }
  totalCoins -= cost;
  prefs.setString(state::kShopItemName, itemName);
  prefs.setInt(state::kTotalCoins, totalCoins);
  return true;
}

void showOwned(const platform::CompRef<platform::UiButton>& buy, const platform::CompRef<platform::UiButton>& wear,
               bool owned) {
  if (platform::UiButton* button = wear.get()) button->setInteractable(owned);
  if (platform::UiButton* button = buy.get()) button->setInteractable(!owned);
}

void putOn(const platform::CompRef<platform::MeshRenderer>& renderer,
           const std::vector<platform::MaterialHandle>& materials, int index) {
  platform::MeshRenderer* target = renderer.get();
  // An index outside the list, such as 4 with four materials, keeps the current material and
  // avoids a read past the end.
  if (!target || index < 0 || index >= static_cast<int>(materials.size())) return;
  target->material = materials[static_cast<size_t>(index)];
}

void showNumber(const platform::CompRef<platform::UiText>& text, int32_t value) {
  if (platform::UiText* target = text.get()) target->setText(std::to_string(value));
}

// Passes no text: callers store it under kShopItemName first.
void tell(const platform::CompRef<NotificationPopUp>& bar) {
  if (NotificationPopUp* target = bar.get()) target->UpdateNotificationText();
}

}  // namespace mz::shop
