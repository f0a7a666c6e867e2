/*
 * Copies the saved energy number and timer string to both panels on each physics step, doing
 * nothing while neither panel is shown.
 */
#include "progression/level_selection_shop_energy_level_manager.h"

#include <cstdio>

#include "platform/core/scene_object.h"
#include "platform/engine/engine_services.h"
#include "platform/store/pref_store.h"
#include "platform/ui/ui_text.h"
#include "state/pref_keys.h"

namespace mz::progression {

namespace {

// An unset reference counts as hidden, so a scene without a shop depends on the selection panel
// alone.
bool isShown(const platform::ObjectRef& object) {
  const platform::SceneObject* o = object.get();
  return o && o->isShown();
}

void show(const platform::CompRef<platform::UiText>& text, std::string_view value) {
  if (platform::UiText* t = text.get()) t->setText(value);
}

}  // namespace

void LevelSelectionShopEnergyLevelManager::onPhysicsStep() {
  if (!isShown(LSelectionP) && !isShown(ShopPannel)) return;
  const platform::PrefStore& prefs = engine().prefs();
  char energy[16];
  std::snprintf(energy, sizeof energy, "%d", prefs.getInt(state::kTotalEnergy));
  // The timer is stored as ready-made text and is passed on without any formatting here.
  const std::string& timer = prefs.getString(state::kEnergyTimerVal);
  show(LStextEnergy, energy);
  show(ShopTextEnergy, energy);
  show(LStextTimer, timer);
  show(ShopTextTimer, timer);
}

}  // namespace mz::progression
