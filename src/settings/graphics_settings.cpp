/*
 * Ties the stored quality level, the renderer and the dropdown together. SetQuality() changes all
 * three, UpdateQuality() copies the stored level to the dropdown, and applyStoredQuality() hands
 * it to the renderer at scene start.
 */
#include "settings/graphics_settings.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine_services.h"
#include "platform/render/renderer.h"
#include "platform/store/pref_store.h"
#include "platform/ui/ui_dropdown.h"
#include "state/pref_keys.h"

namespace mz::settings {

void GraphicsSettings::onStart() {
  platform::PrefStore& prefs = engine().prefs();
  if (prefs.hasKey(state::kQualityState)) {
    QSI = prefs.getInt(state::kQualityState);
  } else {
    // On a first run the renderer's current level is stored, so UpdateQuality() has a value to
    // read back.
    QSI = engine().renderer().qualityLevel();
    prefs.setInt(state::kQualityState, QSI);
  }
  UpdateQuality();
}

void GraphicsSettings::UpdateQuality() {
  QSI = engine().prefs().getInt(state::kQualityState);
  if (platform::UiDropdown* dropdown = Quality.get()) dropdown->setValue(QSI);
}

void GraphicsSettings::SetQuality(int QualityStateInt) {
  platform::Renderer& renderer = engine().renderer();
  // A level the renderer does not have is stored as the one it applies instead.
  const int level = std::clamp(QualityStateInt, 0, std::max(0, renderer.qualityLevelCount() - 1));
  renderer.setQualityLevel(level);
  // Must come before UpdateQuality(), which reads the level from the preferences and would
  // otherwise put the dropdown back to the old entry.
  engine().prefs().setInt(state::kQualityState, level);
  UpdateQuality();
}

void GraphicsSettings::bindActions(platform::ActionTable& actions) {
  actions.addWithValue("SetQuality", [this](float value) {
    // The clamp comes before the cast because converting a float beyond int's range is undefined;
    // 1e9 becomes 1e6, then the last level.
    if (std::isfinite(value)) SetQuality(static_cast<int>(std::clamp(value, -1.0f, 1e6f)));
  });
  actions.add("UpdateQuality", [this] { UpdateQuality(); });
}

void applyStoredQuality(platform::EngineServices& engine) {
  if (engine.prefs().hasKey(state::kQualityState)) {
    engine.renderer().setQualityLevel(engine.prefs().getInt(state::kQualityState));
  }
}

}  // namespace mz::settings
