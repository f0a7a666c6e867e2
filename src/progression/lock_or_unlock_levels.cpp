/*
 * Turns the per-level completion flags into open buttons, an info box and an energy cost. The lock
 * checks run at scene start and read the flag of the level before, while EnergyToUse runs on
 * selection and reads the level's own flag. The cost goes into the preferences, where LevelOpener
 * picks it up.
 */
#include "progression/lock_or_unlock_levels.h"

#include <string>

#include "platform/core/log.h"
#include "platform/engine/engine_services.h"
#include "platform/store/pref_store.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"

namespace mz::progression {

void LockOrUnlockLevels::bindActions(platform::ActionTable& actions) {
  actions.add("CheckAllLockState", [this] { CheckAllLockState(); });
  for (int level = 1; level <= state::kLevelCount; ++level) {
    const std::string prefix = "Level_" + std::to_string(level);
    if (level >= 2) actions.add(prefix + "_LevelLockState", [this, level] { LevelLockState(level); });
    actions.add(prefix + "_EnergyToUse", [this, level] { EnergyToUse(level); });
  }
}

void LockOrUnlockLevels::CheckAllLockState() {
  for (int level = 2; level <= state::kLevelCount; ++level) LevelLockState(level);
}

void LockOrUnlockLevels::LevelLockState(int level) {
  if (level < 2 || level > state::kLevelCount) return;
  if (engine().prefs().getInt(state::levelPlayedBeforeKey(level - 1)) != 1) return;
  // Level 5 depends on level 4's flag and uses entry 3, because the array starts at level 2.
  if (platform::UiButton* button = LevelButtons[static_cast<size_t>(level - 2)].get()) button->setInteractable(true);
}

void LockOrUnlockLevels::EnergyToUse(int level) {
  if (level < 1 || level > state::kLevelCount) return;
  platform::PrefStore& prefs = engine().prefs();
  const int32_t completed = prefs.getInt(state::levelPlayedBeforeKey(level));
  // Returns before any box or the stored cost is touched, so the previous selection's state stays
  // whole.
  if (completed != 0 && completed != 1) return;

  const bool before = completed == 1;
  // Clears the star offers that an earlier attempt to open a level may have left showing.
  NotEnoughStars.setActive(false);
  UseStarBox.setActive(false);
  (before ? LevelNotPlayedInfoBox : LevelPlayedInfoBox).setActive(false);
  (before ? LevelPlayedInfoBox : LevelNotPlayedInfoBox).setActive(true);
  const int32_t cost = before ? kCostCompletedBefore : kCostNeverCompleted;
  prefs.setInt(state::kEnergyToBeUsed, cost);
  // Levels 1 and 2 also report the cost they set.
  if (level <= 2) platform::logInfo("EnergyToBeUsed:SetTo " + std::to_string(cost));
  const platform::CompRef<platform::UiText>& label = before ? LevelNumberPlayedLevel : LevelNumberUnplayedLevel;
  if (platform::UiText* text = label.get()) text->setText("Level " + std::to_string(level));
}

}  // namespace mz::progression
