/*
 * Writes the stored star balance into a text at start and when the UpdateEnergyText action runs;
 * it does not watch the store, so a changed balance shows only after another call.
 */
#include "progression/energy_star_manager.h"

#include <string>

#include "platform/engine/engine_services.h"
#include "platform/store/pref_store.h"
#include "platform/ui/ui_text.h"
#include "state/pref_keys.h"

namespace mz::progression {

void EnergyStarManager::bindActions(platform::ActionTable& actions) {
  actions.add("UpdateEnergyText", [this] { UpdateEnergyText(); });
}

void EnergyStarManager::UpdateEnergyText() {
  if (platform::UiText* text = TotalEnergyStarDisp.get()) {
    text->setText(std::to_string(engine().prefs().getInt(state::kTotalEnergyStars)));
  }
}

}  // namespace mz::progression
