/*
 * Runs the finish of a level on the first trigger entry: it has the clock save, reads the star
 * count from the preferences, turns it into coins and timed star reveals, and opens the panel. The
 * preference store is the hand-over between the clock and this code, which fixes the order of
 * saving and reading. TotalCoins and ThisLevelCoins stay set afterwards, and RewardCoins, reached
 * through the action table or the ad's signal, builds on them to pay the same amount again.
 */
#include "level/end_trigger.h"

#include <string>

#include "ads/reward_ad_double_coin.h"
#include "cloud/cloud_ones_services.h"
#include "level/time_display.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"
#include "platform/engine/engine_services.h"
#include "platform/store/pref_store.h"
#include "platform/ui/ui_text.h"
#include "state/pref_keys.h"
#include "state/saturate.h"
#include "state/scene_names.h"
#include "state/ui_sound.h"

namespace mz::level {

using platform::ObjectRef;
using platform::SceneObject;
using platform::TimeKind;
using platform::UiText;

namespace {

constexpr std::string_view kEntryState = state::kEntryLevelCompletePannelAnim;
constexpr std::string_view kEnergyStarLine = "You Got an Energy Star!";

void setText(const platform::CompRef<UiText>& text, const std::string& value) {
  if (UiText* t = text.get()) t->setText(value);
}

std::string coinLine(int coins) { return "You Get +" + std::to_string(coins) + " Coins."; }

}  // namespace

StarReveals starRevealsFor(int stars) {
  switch (stars) {
    case 4:
      // The last star of a three-star or four-star finish comes at 2.35 s; with four, the third
      // moves up from 2.35 s to 2.1 s to make room for the bonus star.
      return {1.5, 1.85, 2.1, 2.35};
    case 3:
      return {1.5, 1.85, 2.35, -1.0};
    case 2:
      return {1.5, 1.85, -1.0, -1.0};
    case 1:
      return {1.5, -1.0, -1.0, -1.0};
    default:
      return {};
  }
}

void EndTrigger::bindActions(platform::ActionTable& actions) {
  actions.add("RewardCoins", [this] { RewardCoins(); });
  actions.add("PlayUiSound", [this] { PlayUiSound(); });
}

void EndTrigger::onStart() {
  if (SceneObject* panel = LevelCompletePannel.get()) {
    LevelCompletePannelAnimator = panel->getComponent<platform::Animator>();
  }
  if (platform::Animator* animator = LevelCompletePannelAnimator.get()) animator->setEnabled(true);
  // A star sounds only when its reveal plays it, not when it is shown.
  for (const ObjectRef* star : {&OneStar, &TwoStar, &ThreeStar, &BonusStar}) {
    if (SceneObject* object = star->get()) {
      if (auto* sound = object->getComponent<platform::AudioSource>()) sound->setPlayOnAwake(false);
    }
  }
  if (ads::RewardAdDoubleCoin* offer = RewardAdDoubleCoin.get()) {
    // The handler holds a component reference instead of a bare this and resolves it when the
    // reward arrives, so it does nothing if the reference is null by then.
    offer->rewardEarned.connect([self = platform::CompRef<EndTrigger>(this)] {
      if (EndTrigger* exit = self.get()) exit->RewardCoins();
    });
  }
}

void EndTrigger::onTriggerEntered(SceneObject& /*other*/) {
  if (reached_) return;
  reached_ = true;
  platform::PrefStore& prefs = engine().prefs();

  prefs.setInt(Level_Num_PlayedBefore, 1);
  // The clock saves before the store is read below, so whatever it writes to the star count or the
  // coin total is already in the numbers the payment uses.
  if (level::TimeDisplay* clock = TimeDisplay.get()) clock->SaveLevelData();
  TotalCoins = prefs.getInt(state::kTotalCoins);
  ThisLevelStar = prefs.getInt(state::kThisLevelStar);

  ThisLevelCoins = coinsFor(ThisLevelStar);
  scheduleReveals(ThisLevelStar);
  if (ThisLevelStar == 4) {
    prefs.setInt(state::kTotalEnergyStars, state::saturatingAdd(prefs.getInt(state::kTotalEnergyStars), 1));
    setText(EnergyIncreasedText, std::string(kEnergyStarLine));
    setText(LevelCompletePannelEnergyLevel, std::to_string(prefs.getInt(state::kTotalEnergy)));
  }
  setText(EnergyLevelDisplay, std::to_string(prefs.getInt(state::kTotalEnergy)));

  // The new total is kept in the member as well as in the store, because RewardCoins adds to the
  // member without reading the store again: 100 coins with 30 earned make 130 here and 160 after
  // the reward.
  TotalCoins = state::saturatingAdd(TotalCoins, ThisLevelCoins);
  prefs.setInt(state::kTotalCoins, TotalCoins);
  if (level::TimeDisplay* clock = TimeDisplay.get()) clock->setEnabled(false);

  if (platform::Animator* animator = LevelCompletePannelAnimator.get()) animator->setEnabled(true);
  LevelCompletePannel.setActive(true);
  if (ads::RewardAdDoubleCoin* offer = RewardAdDoubleCoin.get()) offer->CallToDisableButton(kDoubleCoinOfferSeconds);
  // The entry state is started only after the animator has been enabled and the panel made active.
  if (platform::Animator* animator = LevelCompletePannelAnimator.get()) animator->play(kEntryState);
  // This delay and the star reveals count from the same entry: the panel sounds at 0.5 s, the
  // first star follows at 1.5 s.
  after(TimeKind::Real, kPanelSoundSeconds, [this] { PlayUiSound(); });
  PlayerControlPannel.setActive(false);

  setText(DispTotalCoins, std::to_string(TotalCoins));
  setText(DispThisLevelCoins, coinLine(ThisLevelCoins));
  if (auto* services = cloud::CloudOnesServices::instance(world())) services->SaveDataToCloud();
}

// Each count has its own amount, and the amounts are not added up: a three-star finish pays
// CoinsForThreeStar alone.
int EndTrigger::coinsFor(int stars) const {
  switch (stars) {
    case 4:
      return CoinsForBonusStar;
    case 3:
      return CoinsForThreeStar;
    case 2:
      return CoinsForTwoStar;
    case 1:
      return CoinsForOneStar;
    case 0:
      return CoinsForZeroStar;
    default:
      return 0;  // not a count the clock writes
  }
}

void EndTrigger::scheduleReveals(int stars) {
  const StarReveals at = starRevealsFor(stars);
  revealAfter(at.one, OneStar);
  revealAfter(at.two, TwoStar);
  revealAfter(at.three, ThreeStar);
  revealAfter(at.bonus, BonusStar);
}

void EndTrigger::revealAfter(double seconds, const ObjectRef& star) {
  // A negative time marks a star that stays hidden, so no timer is made for it; with two stars the
  // calls for the third and the bonus star end here.
  if (seconds < 0.0) return;
  // The lambda copies the reference and resolves it when the timer fires, so a star that is null
  // by then is skipped.
  after(TimeKind::Real, seconds, [this, star] {
    SceneObject* object = star.get();
    if (!object) return;
    object->setActive(true);
    // onStart switched play-on-awake off, so the star's sound is left to this call, which looks at
    // the sound preference first.
    state::playIfSoundOn(object->getComponent<platform::AudioSource>(), engine().prefs());
  });
}

void EndTrigger::RewardCoins() {
  platform::PrefStore& prefs = engine().prefs();
  TotalCoins = state::saturatingAdd(TotalCoins, ThisLevelCoins);
  prefs.setInt(state::kTotalCoins, TotalCoins);
  setText(DispTotalCoins, std::to_string(TotalCoins));
  // The line shows both payments together while the total grows by one: with 30 coins for the
  // level, 30 more are added and the text says 60.
  setText(DispThisLevelCoins, coinLine(2 * ThisLevelCoins));
}

void EndTrigger::PlayUiSound() {
  // The source is looked up again on every call; without a panel the one found earlier is used.
  if (SceneObject* panel = LevelCompletePannel.get()) CanvasUiSound = state::nearestAudioSource(*panel);
  state::playIfSoundOn(CanvasUiSound.get(), engine().prefs());
}

}  // namespace mz::level
