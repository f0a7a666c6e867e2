// Which level buttons are open, and what the selected level costs: level N opens once level N - 1
// was completed; a level costs 20 energy until it is completed, 10 from then on.
#pragma once

#include <array>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "state/pref_keys.h"

namespace mz::platform {
class UiButton;
class UiText;
}  // namespace mz::platform

namespace mz::progression {

inline constexpr int32_t kCostNeverCompleted = 20;
inline constexpr int32_t kCostCompletedBefore = 10;

class LockOrUnlockLevels : public platform::ComponentOf<LockOrUnlockLevels> {
 public:
  static constexpr std::string_view kTypeName = "LockOrUnlockLevels";

  // References, set by the scene builder.
  platform::CompRef<platform::UiText> LevelNumberPlayedLevel;
  platform::CompRef<platform::UiText> LevelNumberUnplayedLevel;
  platform::ObjectRef LevelPlayedInfoBox;
  platform::ObjectRef LevelNotPlayedInfoBox;
  platform::ObjectRef UseStarBox;
  platform::ObjectRef NotEnoughStars;
  // `Level_2_Button` to `Level_25_Button`, in level order: entry 0 is level 2's button. Level 1's
  // button is never locked and has no entry.
  std::array<platform::CompRef<platform::UiButton>, state::kLevelCount - 1> LevelButtons;

  // Runs the lock checks of levels 2 to 25 in order; also after cloud data was loaded.
  void CheckAllLockState();
  // `Level_N_LevelLockState()`: opens level N's button (2 to 25) when level N - 1 was completed;
  // never locks one again.
  void LevelLockState(int level);
  // `Level_N_EnergyToUse()`: shows the info box that fits level N (1 to 25) and writes its cost
  // to "EnergyToBeUsed"; a completion flag other than 0 or 1 changes nothing.
  void EnergyToUse(int level);

  void bindActions(platform::ActionTable& actions) override;
  void onStart() override { CheckAllLockState(); }
};

}  // namespace mz::progression
