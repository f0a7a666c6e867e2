/*
 * Carries a level choice from selection to scene load, with the saved preferences as the handover
 * point. LevelSelected stores the level's name and has LockOrUnlockLevels store its cost;
 * OpenLevel later reads both back, so a selection has to come first. A paid opening then runs as
 * two chained game-time waits, while the star route loads at once. The opening_ flag joins these
 * paths: once either has started, further selections and presses are ignored.
 */
#include "progression/level_opener.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/engine/engine_services.h"
#include "platform/engine/scene_manager.h"
#include "platform/store/pref_store.h"
#include "platform/ui/ui_text.h"
#include "progression/energy_manager.h"
#include "progression/lock_or_unlock_levels.h"
#include "state/comfort_options.h"
#include "state/pref_keys.h"
#include "state/scene_names.h"
#include "state/ui_sound.h"

namespace mz::progression {

namespace {

constexpr std::string_view kPlayLevelFlight = state::kMainCameraPlayLevelAnim;

// The numeric pattern "00": rounded half away from zero, at least two digits.
void appendTwoDigits(std::string& out, float value) {
  // A stored value is outside data: keep the rounding inside what a long long holds.
  const double bounded = std::isfinite(value) ? std::clamp(static_cast<double>(value), -1e15, 1e15) : 0.0;
  // llround takes halves away from zero, so 7.5 becomes 8 and -7.5 becomes -8.
  const long long rounded = std::llround(bounded);
  char digits[24];
  // The sign is printed apart from the digits because a width of two would count it: -3 comes out
  // as "-03", not "-3".
  std::snprintf(digits, sizeof digits, rounded < 0 ? "-%02lld" : "%02lld", rounded < 0 ? -rounded : rounded);
  out += digits;
}

}  // namespace

// LevelSelected uses the result as a loop bound over its four-entry star array, so it must stay
// within 0 to 4.
int starImagesShown(int32_t bestStars) { return bestStars >= 1 && bestStars <= 4 ? bestStars : 0; }

std::string bestTimeText(float minutes, float seconds) {
  std::string text;
  appendTwoDigits(text, minutes);
  text += ':';
  appendTwoDigits(text, seconds);
  return text;
}

void LevelOpener::bindActions(platform::ActionTable& actions) {
  for (int level = 1; level <= state::kLevelCount; ++level) {
    // The level is captured by value, since the action runs long after the loop variable is gone.
    actions.add("Level_" + std::to_string(level) + "_Selected", [this, level] { LevelSelected(level); });
  }
  actions.add("OpenLevel", [this] { OpenLevel(); });
  actions.add("OpenLevelWithEnergyStar", [this] { OpenLevelWithEnergyStar(); });
  actions.add("LevelCompleteOkButtonPressed", [this] { LevelCompleteOkButtonPressed(); });
  actions.add("PlayUiSound", [this] { PlayUiSound(); });
}

void LevelOpener::onStart() {
  LodaingPannel.setActive(false);
  const platform::PrefStore& prefs = engine().prefs();
  if (!prefs.hasKey(state::kLevelCompleteNumber)) LevelSelected(1);
  // Preselects the level after the last confirmed one: a stored 3 selects level 4, while 25
  // selects nothing here because no level follows it.
  const int32_t confirmed = prefs.getInt(state::kLevelCompleteNumber);
  if (confirmed >= 1 && confirmed < state::kLevelCount) LevelSelected(confirmed + 1);
}

void LevelOpener::LevelSelected(int level) {
  // Once an opening has started, the level paid for is the one that loads.
  if (opening_ || level < 1 || level > state::kLevelCount) return;
  platform::PrefStore& prefs = engine().prefs();
  // Stores the cost that OpenLevel compares with the energy pool, so it has to run on each
  // selection.
  if (progression::LockOrUnlockLevels* locks = LockOrUnlockLevels.get()) locks->EnergyToUse(level);
  prefs.setString(state::kLevelName, "Level_" + std::to_string(level));

  const std::array<const platform::ObjectRef*, 4> stars{&OneStar, &TwoStar, &ThreeStar, &BonusStar};
  // All four are hidden first, or a level rated 1 would keep the extra stars of a level rated 3
  // selected before it.
  for (const platform::ObjectRef* star : stars) star->setActive(false);
  const int shown = starImagesShown(prefs.getInt(state::levelBestStarsKey(level)));
  for (int i = 0; i < shown; ++i) stars[static_cast<size_t>(i)]->setActive(true);

  LevelOpenerButton.setActive(true);
  PlayUiSound();
  if (platform::UiText* text = BestTimeDisp.get()) {
    text->setText(bestTimeText(prefs.getFloat(state::levelBestMinuitsKey(level)),
                               prefs.getFloat(state::levelBestSecondsKey(level))));
  }
  // Emitted last, so listeners find the stored name and the panel already updated.
  levelSelected.emit(level);
}

bool LevelOpener::takeStoredLevelName() {
  const std::string& stored = engine().prefs().getString(state::kLevelName);
  // A negative index means no scene has that name; LevelName then keeps its old value.
  if (engine().scenes().indexOf(stored) < 0) {
    platform::logWarning("LevelOpener: LevelName " + stored + " is not in the build list; nothing opens");
    return false;
  }
  LevelName = stored;
  return true;
}

void LevelOpener::OpenLevel() {
  if (opening_) return;  // a second press while the level loads must not pay twice
  const platform::PrefStore& prefs = engine().prefs();
  // Energy equal to the cost is enough: 20 opens a level costing 20, while 19 swaps the info boxes
  // for the star offer.
  if (prefs.getInt(state::kTotalEnergy) < prefs.getInt(state::kEnergyToBeUsed)) {
    LevelPlayedInfoBox.setActive(false);
    LevelNotPlayedInfoBox.setActive(false);
    UseStarBox.setActive(true);
    return;
  }
  // Checked before the flag is set, so a failed check leaves the controls usable.
  if (!takeStoredLevelName()) return;
  if (platform::Animator* camera = MainCameraAnim.get()) {
    camera->setEnabled(true);
    camera->play(kPlayLevelFlight, state::cameraFlightStart(prefs));
  }
  PlayUiSound();
  opening_ = true;
  Start_StartLevelAfterSeconds(kLoadingPanelDelay);
}

// Energy is spent when the first wait ends, not on the press. The second wait starts inside that
// callback, so with the delays of 0.85 and 4.0 the scene loads about 4.85 game seconds after the
// press.
void LevelOpener::Start_StartLevelAfterSeconds(float seconds) {
  after(platform::TimeKind::Game, seconds, [this] {
    LodaingPannel.setActive(true);
    if (progression::EnergyManager* energy = EnergyManager.get()) energy->UseEnergy();
    StartLevelAfterSeconds(kSceneLoadDelay);
  });
}

void LevelOpener::StartLevelAfterSeconds(float seconds) {
  // LevelName is read when the wait ends, not when it is set up, so it must not change in between.
  after(platform::TimeKind::Game, seconds, [this] { engine().scenes().load(LevelName); });
}

void LevelOpener::OpenLevelWithEnergyStar() {
  if (opening_) return;
  platform::PrefStore& prefs = engine().prefs();
  const int32_t stars = prefs.getInt(state::kTotalEnergyStars);
  if (stars >= kEnergyStarsPerLevel) {
    if (!takeStoredLevelName()) return;
    // Deducted only after the name check passed; 5 stars become 2. UseEnergy is not called on this
    // route, so the energy pool is left alone.
    prefs.setInt(state::kTotalEnergyStars, stars - kEnergyStarsPerLevel);
    opening_ = true;
    PlayUiSound();
    engine().scenes().load(LevelName);
    return;
  }
  UseStarBox.setActive(false);
  platform::logInfo("EnergyStars:Not Enough Stars");
  NotEnoughStars.setActive(true);
}

// Selects the finished level itself, unlike onStart, which moves on to the next one.
void LevelOpener::LevelCompleteOkButtonPressed() {
  const int32_t finished = engine().prefs().getInt(state::kLevelCompleteNumber);
  if (finished >= 1 && finished <= state::kLevelCount) LevelSelected(finished);
}

void LevelOpener::PlayUiSound() {
  CanvasUiSound = state::nearestAudioSource(object());
  state::playIfSoundOn(CanvasUiSound.get(), engine().prefs());
}

}  // namespace mz::progression
