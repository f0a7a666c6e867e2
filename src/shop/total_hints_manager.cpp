/*
 * Shows the two saved hint balances at start-up and whenever the update is called. Both go through
 * the checked read, so a damaged balance is shown as 0 while the saved value stays untouched.
 */
#include "shop/total_hints_manager.h"

#include "platform/engine/engine_services.h"
#include "platform/store/pref_store.h"
#include "shop/item_purchase.h"
#include "shop/saved_reads.h"
#include "state/pref_keys.h"

namespace mz::shop {

void TotalHintsManager::bindActions(platform::ActionTable& actions) {
  actions.add("UpdateHintText", [this] { UpdateHintText(); });
}

void TotalHintsManager::UpdateHintText() {
  const platform::PrefStore& prefs = engine().prefs();
  showNumber(TotalOneUseHints, savedCount(prefs, state::kTotalOneUseHints));
  showNumber(TotalLCHints, savedCount(prefs, state::kTotalLCHints));
}

}  // namespace mz::shop
