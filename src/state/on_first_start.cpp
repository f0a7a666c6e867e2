/*
 * Gives the store its starting balances and settings, asking for each key separately, so a key
 * that exists, even with the value 0, is kept while absent ones are filled in.
 */
#include "state/on_first_start.h"

#include "platform/store/pref_store.h"
#include "state/pref_keys.h"

namespace mz::state {

void OnFirstStart::writeValues(platform::PrefStore& prefs) {
  auto intIfAbsent = [&](std::string_view key, int32_t value) {
    if (!prefs.hasKey(key)) prefs.setInt(key, value);
  };
  intIfAbsent(kTotalCoins, 250);
  intIfAbsent(kTotalEnergyStars, 1);
  intIfAbsent(kTotalOneUseHints, 3);
  intIfAbsent(kTotalLCHints, 1);
  intIfAbsent(kSoundState, 1);
  intIfAbsent(kMusicState, 1);
  intIfAbsent(kGhostSett, 1);
  if (!prefs.hasKey(kMusicVolumeSett)) prefs.setFloat(kMusicVolumeSett, 0.75f);
}

}  // namespace mz::state
