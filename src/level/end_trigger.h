// The exit: marks the level completed, has the clock store its records, pays the coins for the
// star count (and an energy star for a bonus finish), hides the play controls and opens the
// level-complete panel with its stars revealed one by one.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class Animator;
class AudioSource;
class UiText;
}  // namespace mz::platform

namespace mz::ads {
class RewardAdDoubleCoin;
}

namespace mz::level {

class TimeDisplay;

// When the level-complete panel shows each star, in real seconds after the exit, for a finish with
// `stars` (0 … 4); negative for a star that stays hidden.
struct StarReveals {
  double one = -1.0;
  double two = -1.0;
  double three = -1.0;
  double bonus = -1.0;
};
StarReveals starRevealsFor(int stars);

class EndTrigger : public platform::ComponentOf<EndTrigger> {
 public:
  static constexpr std::string_view kTypeName = "EndTrigger";

  // The panel's own sound comes this long after it opens, in real time.
  static constexpr double kPanelSoundSeconds = 0.5;
  // How long the double-coins offer stands, in real time.
  static constexpr float kDoubleCoinOfferSeconds = 10.25f;

  // Settings, per level scene.
  int CoinsForZeroStar = 0;
  int CoinsForOneStar = 0;
  int CoinsForTwoStar = 0;
  int CoinsForThreeStar = 0;
  int CoinsForBonusStar = 0;
  std::string Level_Num_PlayedBefore;  // "Level_N_PlayedBefore"
  platform::CompRef<level::TimeDisplay> TimeDisplay;
  platform::ObjectRef LevelCompletePannel;
  platform::ObjectRef PlayerControlPannel;
  platform::ObjectRef OneStar;
  platform::ObjectRef TwoStar;
  platform::ObjectRef ThreeStar;
  platform::ObjectRef BonusStar;
  platform::CompRef<platform::UiText> DispThisLevelCoins;
  platform::CompRef<platform::UiText> DispTotalCoins;
  platform::CompRef<platform::UiText> EnergyLevelDisplay;
  platform::CompRef<platform::UiText> LevelCompletePannelEnergyLevel;
  platform::CompRef<platform::UiText> EnergyIncreasedText;
  platform::CompRef<ads::RewardAdDoubleCoin> RewardAdDoubleCoin;

  // Working state.
  int TotalCoins = 0;
  int ThisLevelCoins = 0;
  int ThisLevelStar = 0;
  platform::CompRef<platform::Animator> LevelCompletePannelAnimator;
  platform::CompRef<platform::AudioSource> CanvasUiSound;

  // Pays this level's coins once more (the double-coins ad).
  void RewardCoins();
  // The panel's sound, if sound is on.
  void PlayUiSound();

  void bindActions(platform::ActionTable& actions) override;
  void onStart() override;
  // Pays once per visit to the level: a character pushed back into the exit is not paid again.
  void onTriggerEntered(platform::SceneObject& other) override;

 private:
  int coinsFor(int stars) const;
  void scheduleReveals(int stars);
  void revealAfter(double seconds, const platform::ObjectRef& star);

  bool reached_ = false;
};

}  // namespace mz::level
