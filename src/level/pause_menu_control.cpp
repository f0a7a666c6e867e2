/*
 * Moves between the running game, the pause panel and its two sub-panels by switching panels,
 * playing animator states and setting the time scale. Resume and the sub-panel methods play the
 * leaving panel's exit at once and leave the rest to a step 0.45 s later. beginChange sets
 * changing_ and that delayed step clears it, so the two must stay paired or later changes are
 * refused. onStart has to run first: it fills the animator references that these methods play on
 * and that PauseKeys reads. A restart has two stages, the interstitial and then the reload when
 * its closed signal arrives.
 */
#include "level/pause_menu_control.h"

#include "ads/pause_menu_ads.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/engine/engine_services.h"
#include "platform/engine/scene_manager.h"
#include "platform/store/pref_store.h"
#include "state/pref_keys.h"
#include "state/scene_names.h"
#include "state/ui_sound.h"

namespace mz::level {

using platform::Animator;
using platform::CompRef;
using platform::ObjectRef;
using platform::SceneObject;
using platform::TimeKind;

namespace {

constexpr std::string_view kEntryPause = state::kEntryPausePannelAnim;
constexpr std::string_view kExitPause = state::kExitPausePannelAnim;
constexpr std::string_view kEntrySettings = state::kEntrySettingsPannelAnim;
constexpr std::string_view kExitSettings = state::kExitSettingsPannelAnim;
constexpr std::string_view kEntryHelp = state::kEntryHelpPannelAnim;
constexpr std::string_view kExitHelp = state::kExitHelpPannelAnim;
using state::kStartScene;

// Gives an empty reference when the panel is unset.
CompRef<Animator> animatorOf(const ObjectRef& panel) {
  SceneObject* object = panel.get();
  return object ? object->getComponent<Animator>() : nullptr;
}

}  // namespace

// The actions hold a bare this, so the table must not run them once the menu is gone.
void PauseMenuControl::bindActions(platform::ActionTable& actions) {
  actions.add("Pause", [this] { Pause(); });
  actions.add("Resume", [this] { Resume(); });
  actions.add("Restart", [this] { Restart(); });
  actions.add("RestartMechanics", [this] { RestartMechanics(); });
  actions.add("Quit", [this] { Quit(); });
  actions.add("QuitMechanics", [this] { QuitMechanics(); });
  actions.add("ToLevelSettings", [this] { ToLevelSettings(); });
  actions.add("SettingsToPause", [this] { SettingsToPause(); });
  actions.add("PauseToHelp", [this] { PauseToHelp(); });
  actions.add("HelpToPauseMenu", [this] { HelpToPauseMenu(); });
  actions.add("PlayUiSound", [this] { PlayUiSound(); });
}

void PauseMenuControl::onStart() {
  PausePannelAnimator = animatorOf(PausePannel);
  LevelSettingsPannelAnimator = animatorOf(LevelSettingsPannel);
  HelpPannelAnimator = animatorOf(HelpPannel);
  if (ads::PauseMenuAds* ads = PauseMenuAds.get()) {
    // Holds a checked reference instead of this: if the signal fires after the menu is gone, get()
    // gives null and nothing is loaded.
    ads->interstitialClosed.connect([self = CompRef<PauseMenuControl>(this)] {
      if (PauseMenuControl* menu = self.get()) menu->RestartMechanics();
    });
  }
}

void PauseMenuControl::PlayUiSound() {
  // Looked up again at each call, starting from the pause panel; with that panel unset, the source
  // found earlier stays in use.
  if (SceneObject* panel = PausePannel.get()) CanvasUiSound = state::nearestAudioSource(*panel);
  state::playIfSoundOn(CanvasUiSound.get(), engine().prefs());
}

void PauseMenuControl::setTimeScale(float scale) { engine().time().setTimeScale(scale); }

bool PauseMenuControl::beginChange() {
  if (changing_) return false;
  changing_ = true;
  return true;
}

void PauseMenuControl::Pause() {
  // Tests changing_ without setting it, as no delayed step follows here. A pause during Resume's
  // wait would stop game time, and with it the step that clears changing_.
  if (changing_) return;
  PausePannel.setActive(true);
  PlayUiSound();
  platform::playState(PausePannelAnimator, kEntryPause);
  PlayerControlPannel.setActive(false);
  setTimeScale(0.0f);
}

void PauseMenuControl::Resume() {
  if (!beginChange()) return;
  engine().prefs().setInt(state::kGameIsOpen, 1);
  // Must come before the wait below, which counts game time and would not end at scale 0.
  setTimeScale(1.0f);
  PlayUiSound();
  platform::playState(PausePannelAnimator, kExitPause);
  after(TimeKind::Game, kPanelChangeSeconds, [this] {
    changing_ = false;
    PausePannel.setActive(false);
    PlayerControlPannel.setActive(true);
  });
}

void PauseMenuControl::ToLevelSettings() {
  if (!beginChange()) return;
  platform::playState(PausePannelAnimator, kExitPause);
  PlayUiSound();
  showAfterExit(LevelSettingsPannel, LevelSettingsPannelAnimator, kEntrySettings);
}

void PauseMenuControl::showAfterExit(ObjectRef subPanel, CompRef<Animator> animator, std::string_view entry) {
  // Real time, because the game stands at scale 0 while the menu is open. The parameters are
  // captured by value, since the call has returned by then; entry is a view, so its characters
  // must outlive the wait, as the constants passed here do.
  after(TimeKind::Real, kPanelChangeSeconds, [this, subPanel, animator, entry] {
    changing_ = false;
    PlayUiSound();
    subPanel.setActive(true);
    platform::playState(animator, entry);
  });
}

void PauseMenuControl::SettingsToPause() {
  if (!beginChange()) return;
  platform::playState(LevelSettingsPannelAnimator, kExitSettings);
  PlayUiSound();
  backToPauseAfterExit(LevelSettingsPannel);
}

void PauseMenuControl::PauseToHelp() {
  if (!beginChange()) return;
  PlayUiSound();
  platform::playState(PausePannelAnimator, kExitPause);
  showAfterExit(HelpPannel, HelpPannelAnimator, kEntryHelp);
}

void PauseMenuControl::HelpToPauseMenu() {
  if (!beginChange()) return;
  platform::playState(HelpPannelAnimator, kExitHelp);
  PlayUiSound();
  backToPauseAfterExit(HelpPannel);
}

void PauseMenuControl::backToPauseAfterExit(ObjectRef subPanel) {
  after(TimeKind::Real, kPanelChangeSeconds, [this, subPanel] {
    changing_ = false;
    PlayUiSound();
    // Switched off after the wait, so that the exit started by the caller can be seen.
    subPanel.setActive(false);
    PausePannel.setActive(true);
    platform::playState(PausePannelAnimator, kEntryPause);
  });
}

void PauseMenuControl::Restart() {
  // Taken before the ad call, so a second press during the wait asks for no second interstitial.
  if (!beginChange()) return;
  if (ads::PauseMenuAds* ads = PauseMenuAds.get()) ads->ShowInterstitialVideoAd();
  platform::playState(PausePannelAnimator, kExitPause);
  PlayUiSound();
  // The same delayed step as the way to the settings: what shows behind the interstitial until
  // the level reloads.
  showAfterExit(LevelSettingsPannel, LevelSettingsPannelAnimator, kEntrySettings);
}

void PauseMenuControl::RestartMechanics() {
  engine().scenes().load(engine().scenes().activeIndex());
  // Undoes the 0 set by Pause; the scale belongs to the engine's clock, not to this menu.
  setTimeScale(1.0f);
}

void PauseMenuControl::Quit() {
  platform::playState(PausePannelAnimator, kExitPause);
  PlayUiSound();
  QuitMechanics();
}

void PauseMenuControl::QuitMechanics() {
  engine().scenes().load(kStartScene);
  engine().prefs().setInt(state::kGameIsOpen, 1);
  setTimeScale(1.0f);
}

}  // namespace mz::level
