/*
 * Reads the coin balance from the store and shows it, on start and again at each CallUpdateText,
 * so a later change of the balance appears only after that call.
 */
#include "shop/coin_manager.h"

#include "platform/engine/engine_services.h"
#include "platform/store/pref_store.h"
#include "shop/item_purchase.h"
#include "shop/saved_reads.h"
#include "state/pref_keys.h"

namespace mz::shop {

void CoinManager::bindActions(platform::ActionTable& actions) {
  actions.add("CallUpdateText", [this] { CallUpdateText(); });
}

void CoinManager::CallUpdateText() {
  TotalCoins = savedCount(engine().prefs(), state::kTotalCoins);
  showNumber(TotalCoinsNum, TotalCoins);
}

}  // namespace mz::shop
