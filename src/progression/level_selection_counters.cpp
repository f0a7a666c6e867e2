/*
 * Polls four saved balances each frame and rewrites a text only when its balance differs from the
 * one last handled.
 */
#include "progression/level_selection_counters.h"

#include <array>
#include <cstdio>

#include "platform/engine/engine_services.h"
#include "platform/store/pref_store.h"
#include "platform/ui/ui_text.h"
#include "state/pref_keys.h"

namespace mz::progression {

void LevelSelectionCounters::onFrame() {
  const platform::PrefStore& prefs = engine().prefs();
  const std::array<std::pair<std::string_view, const platform::CompRef<platform::UiText>*>, 4> counters{{
      {state::kTotalCoins, &TotalCoins},
      {state::kTotalEnergyStars, &TotalEnergyStars},
      {state::kTotalLCHints, &TotalLCHints},
      {state::kTotalOneUseHints, &TotalOneUseHints},
  }};
  // The index ties each counter to its slot in shown_, so both follow one order. Slots start
  // empty, which makes the first frame write even a balance of 0.
  for (size_t i = 0; i < counters.size(); ++i) {
    const int32_t value = prefs.getInt(counters[i].first);
    if (shown_[i] == value) continue;
    shown_[i] = value;
    if (platform::UiText* text = counters[i].second->get()) {
      char digits[16];
      std::snprintf(digits, sizeof digits, "%d", value);
      text->setText(digits);
    }
  }
}

}  // namespace mz::progression
