/*
 * Handles the buttons shown when a level is complete. OK records the level, notifies the level
 * opener and swaps two panels after a delay, all inside the same scene, while home and restart
 * load a scene. onStart must run before the buttons are used, because it finds the animator and
 * opener and connects the ad's closed signal to the reload.
 */
#include "level/scene_level_manager.h"

#include "ads/reward_ad_double_coin.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine_services.h"
#include "platform/engine/scene_manager.h"
#include "platform/store/pref_store.h"
#include "platform/ui/ui_button.h"
#include "progression/level_opener.h"
#include "state/pref_keys.h"
#include "state/scene_names.h"

namespace mz::level {

using platform::SceneObject;

namespace {

constexpr std::string_view kExitState = state::kExitLevelCompletePannelAnim;
using state::kStartScene;

}  // namespace

void SceneLevelManager::bindActions(platform::ActionTable& actions) {
  actions.add("LCOkButtonPressed", [this] { LCOkButtonPressed(); });
  actions.add("LCHome", [this] { LCHome(); });
  actions.add("RestartScene", [this] { RestartScene(); });
  actions.add("RestartMechanics", [this] { RestartMechanics(); });
}

void SceneLevelManager::onStart() {
  if (SceneObject* panel = LevelCompletePannel.get()) {
    LevelCompletePannelAnimator = panel->getComponent<platform::Animator>();
  }
  if (ads::RewardAdDoubleCoin* ads = RewardAdDoubleCoin.get()) {
    // The signal may fire after this manager is gone, so the handler keeps a checked reference and
    // then does nothing.
    ads->interstitialClosed.connect([self = platform::CompRef<SceneLevelManager>(this)] {
      if (SceneLevelManager* manager = self.get()) manager->RestartMechanics();
    });
  }
  // The selection panel may have been built after this manager; its controller is looked up here.
  if (!LevelOpener) {
    // A reference already set is kept; the search is the fallback.
    if (SceneObject* selection = LevelSelectionPannel.get()) {
      LevelOpener = selection->findComponentInChildren<progression::LevelOpener>();
    }
  }
}

void SceneLevelManager::LCOkButtonPressed() {
  // Stored before the opener is called, so the number is already in the preferences when its code
  // runs.
  engine().prefs().setInt(state::kLevelCompleteNumber, LevelNumber);
  if (platform::Animator* animator = LevelCompletePannelAnimator.get()) animator->play(kExitState);
  if (progression::LevelOpener* opener = LevelOpener.get()) opener->LevelCompleteOkButtonPressed();
  // Leaves the exit state 0.5 s to play before the panel is switched off. The wait is in game
  // time, so it stands still at time scale 0.
  after(platform::TimeKind::Game, kSelectionDelaySeconds, [this] {
    LevelCompletePannel.setActive(false);
    LevelSelectionPannel.setActive(true);
  });
}

void SceneLevelManager::LCHome() {
  engine().prefs().setInt(state::kGameIsOpen, 1);
  engine().scenes().load(kStartScene);
}

void SceneLevelManager::RestartScene() {
  // Switched off before the ad is asked for, so a second press cannot ask for another. The reload
  // follows from the closed signal connected in onStart.
  if (platform::UiButton* button = LCRestartButton.get()) button->setInteractable(false);
  if (ads::RewardAdDoubleCoin* ads = RewardAdDoubleCoin.get()) ads->ShowInterstitialVideoAd();
}

void SceneLevelManager::RestartMechanics() { engine().scenes().load(engine().scenes().activeName()); }

}  // namespace mz::level
