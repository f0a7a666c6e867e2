/*
 * Moves the player between the start scene's panels with a table of constant Move rows and one
 * routine, run, that carries out a row. A panel button's action calls a short method, which hands
 * its row to run; run acts at once and schedules the panel swap for later. onStart reads the saved
 * GameIsOpen flag to choose between the intro and the short flight, and the quit, pause and focus
 * handlers write that flag for a later start. onStart also looks up the click's audio source and
 * keeps the start panel hidden until its wait ends.
 */
#include "startscene/start_scene_nav.h"

#include <string>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"
#include "platform/engine/engine_services.h"
#include "platform/gameservices/game_services.h"
#include "platform/input/input.h"
#include "platform/outside/outside_services.h"
#include "platform/store/pref_store.h"
#include "platform/ui/ui_text.h"
#include "startscene/game_links.h"
#include "state/comfort_options.h"
#include "state/pref_keys.h"
#include "state/scene_names.h"
#include "state/ui_sound.h"

namespace mz::startscene {

using platform::Animator;
using platform::CompRef;
using platform::ObjectRef;

namespace {

constexpr std::string_view kIntroFlight = state::kMainCameraStartSceneAnim;
constexpr std::string_view kToLevelSelectionFlight = state::kMainCameraLevelSelectionAnim;
constexpr std::string_view kBackFlight = state::kMainCameraLevelToBackAnim;
constexpr std::string_view kExitBoxEntry = state::kExitBoxEntryAnim;
constexpr std::string_view kExitBoxExit = state::kExitBoxExitAnim;

// An unset reference counts as not shown, so callers need no null check of their own.
bool isShown(const ObjectRef& object) {
  const platform::SceneObject* o = object.get();
  return o && o->isShown();
}

void enable(const CompRef<Animator>& animator, bool enabled) {
  if (Animator* a = animator.get()) a->setEnabled(enabled);
}

// A counter that is not wired in the scene is skipped, and the others are still written.
void setCount(const CompRef<platform::UiText>& text, int32_t value) {
  if (platform::UiText* t = text.get()) t->setText(std::to_string(value));
}

}  // namespace

// What happens at once, in order: the click (after the exit animation where `soundAfterExit`),
// the counters, the camera (before the exit animation where `cameraFirst`) and the exit animation.
// After the wait: the click, the leaving panel hidden, the message bar hidden, the coming panel
// shown, the settings box shown, the exit box hidden.
struct StartSceneNav::Move {
  // The panels and animators are named by pointers to members, not by objects, so the rows can be
  // constants that exist before any StartSceneNav does. run applies them to its own instance with
  // this->*.
  ObjectRef StartSceneNav::*from;
  CompRef<Animator> StartSceneNav::*fromAnimator;
  std::string_view exitState;
  ObjectRef StartSceneNav::*to;
  bool counters = false;
  // Empty means the camera stays where it is. Of the rows below, the two between the start and
  // level-selection panels name a flight.
  std::string_view cameraFlight = {};
  // A row that sets this must also name a cameraFlight, because run plays the early flight without
  // testing for an empty name.
  bool cameraFirst = false;
  bool soundAfterExit = false;
  bool hideMessageBar = false;
  bool showSettingsBox = false;
  bool hideExitBox = false;
};

namespace {

using Nav = StartSceneNav;

// These rows need static storage: run keeps a reference to its row until the wait is over. Each
// row that leaves the start panel sets hideExitBox, since the exit box can be open there when
// another button is pressed.
constexpr Nav::Move kStartToSettings{.from = &Nav::StartPannel,
                                     .fromAnimator = &Nav::StartPannelAnimator,
                                     .exitState = state::kExitStartPannelAnim,
                                     .to = &Nav::SettingsPannel,
                                     .showSettingsBox = true,
                                     .hideExitBox = true};
constexpr Nav::Move kSettingsToStart{.from = &Nav::SettingsPannel,
                                     .fromAnimator = &Nav::SettingsPannelAnimator,
                                     .exitState = state::kExitSettingsPannelAnim,
                                     .to = &Nav::StartPannel};
constexpr Nav::Move kStartToShop{.from = &Nav::StartPannel,
                                 .fromAnimator = &Nav::StartPannelAnimator,
                                 .exitState = state::kExitStartPannelAnim,
                                 .to = &Nav::ShopPannel,
                                 .counters = true,
                                 .hideMessageBar = true,
                                 .hideExitBox = true};
// With counters set, the start panel's coins and energy stars are rewritten when the button is
// pressed, so they are up to date when the panel appears 0.45 s later.
constexpr Nav::Move kShopToStart{.from = &Nav::ShopPannel,
                                 .fromAnimator = &Nav::ShopPannelAnimator,
                                 .exitState = state::kExitShopPannelAnim,
                                 .to = &Nav::StartPannel,
                                 .counters = true};
constexpr Nav::Move kStartToHelp{.from = &Nav::StartPannel,
                                 .fromAnimator = &Nav::StartPannelAnimator,
                                 .exitState = state::kExitStartPannelAnim,
                                 .to = &Nav::Help,
                                 .hideExitBox = true};
constexpr Nav::Move kHelpToStart{.from = &Nav::Help,
                                 .fromAnimator = &Nav::HelpAnimator,
                                 .exitState = state::kExitHelpPannelAnim,
                                 .to = &Nav::StartPannel,
                                 .soundAfterExit = true};
constexpr Nav::Move kStartToInfo{.from = &Nav::StartPannel,
                                 .fromAnimator = &Nav::StartPannelAnimator,
                                 .exitState = state::kExitStartPannelAnim,
                                 .to = &Nav::Info,
                                 .hideExitBox = true};
constexpr Nav::Move kInfoToStart{.from = &Nav::Info,
                                 .fromAnimator = &Nav::InfoAnimator,
                                 .exitState = state::kExitInfoPannelAnim,
                                 .to = &Nav::StartPannel};
constexpr Nav::Move kStartToLevelPannel{.from = &Nav::StartPannel,
                                        .fromAnimator = &Nav::StartPannelAnimator,
                                        .exitState = state::kExitStartPannelAnim,
                                        .to = &Nav::LevelSelectionPannel,
                                        .counters = true,
                                        .cameraFlight = kToLevelSelectionFlight,
                                        .hideExitBox = true};
constexpr Nav::Move kLevelSelectionToStart{.from = &Nav::LevelSelectionPannel,
                                           .fromAnimator = &Nav::LevelSelectionPannelAnimator,
                                           .exitState = state::kExitLevelSelectionPannelAnim,
                                           .to = &Nav::StartPannel,
                                           .counters = true,
                                           .cameraFlight = kBackFlight,
                                           .cameraFirst = true};

}  // namespace

// The addresses are copied in at construction, so they are in place before an action can open a
// page.
StartSceneNav::StartSceneNav()
    : DeveloperPageUrl(GameLinks().DeveloperPageUrl), PrivacyPolicyUrl(GameLinks().PrivacyPolicyUrl) {}

void StartSceneNav::onStart() {
  platform::PrefStore& prefs = engine().prefs();
  if (const platform::SceneObject* start = StartPannel.get()) CanvasUiSound = state::nearestAudioSource(*start);
  // Hidden until one of the waits below shows it again. Until then onFrame also ignores the back
  // key, because it asks whether this panel is shown.
  StartPannel.setActive(false);
  // Keeps the camera still until a flight is wanted. Both paths below enable the animator just
  // before they call playFlight.
  enable(MainCameraAnimator, false);

  // Any value other than 0 takes the short path, which leaves the flag as it is and shows the
  // start panel after 0.45 s instead of 4.55 s.
  if (prefs.getInt(state::kGameIsOpen) != 0) {  // back from a level: a short flight, no intro
    StartIntroPannel.setActive(false);
    enable(MainCameraAnimator, true);
    playFlight(kBackFlight);
    after(platform::TimeKind::Game, kPanelChangeSeconds, [this] {
      PlayUiSound();
      StartIntroPannel.setActive(false);
      StartPannel.setActive(true);
    });
    return;
  }
  StartIntroPannel.setActive(true);
  // Written at once, not when the intro ends, so loading this scene again in the same run takes
  // the short path unless a pause or quit has reset the flag.
  prefs.setInt(state::kGameIsOpen, 1);
  after(platform::TimeKind::Game, kIntroFlightDelaySeconds, [this] {
    enable(MainCameraAnimator, true);
    playFlight(kIntroFlight);
  });
  // Both waits count from the start of the scene. The flight begins at 0.9 s and the panel appears
  // at 4.55 s, which leaves the camera 3.65 s between them.
  after(platform::TimeKind::Game, kIntroSeconds, [this] {
    PlayUiSound();
    StartIntroPannel.setActive(false);
    StartPannel.setActive(true);
  });
}

// The last argument is the normalised time to start from: 0 plays the whole flight, 1 puts the
// camera straight at its end. The option is read on each call, so a change applies from the next
// flight.
void StartSceneNav::playFlight(std::string_view flight) {
  platform::playState(MainCameraAnimator, flight, state::cameraFlightStart(engine().prefs()));
}

// Does the immediate half of a move in this call and leaves the swap to a timer. The leaving panel
// has to stay active through the wait, or its exit animation would not be seen.
void StartSceneNav::run(const Move& move) {
  if (!move.soundAfterExit) PlayUiSound();
  if (move.counters) UpdateCoinEnergyHint();
  // The flight is played either here or after the exit animation, never twice: the later test
  // requires cameraFirst to be false.
  if (move.cameraFirst) playFlight(move.cameraFlight);
  platform::playState(this->*move.fromAnimator, move.exitState);
  if (!move.cameraFirst && !move.cameraFlight.empty()) playFlight(move.cameraFlight);
  if (move.soundAfterExit) PlayUiSound();

  // The row is captured by reference, which holds only because the rows are constants at namespace
  // scope. A Move built on the caller's stack would be gone by the time this runs.
  after(platform::TimeKind::Game, kPanelChangeSeconds, [this, &move] {
    // The second click of the move, which marks the swap; the first came with the press.
    PlayUiSound();
    (this->*move.from).setActive(false);
    if (move.hideMessageBar) NotificationPopupBar.setActive(false);
    (this->*move.to).setActive(true);
    // SettingsToGoogleSettings hides this box, so a new visit to the settings has to bring it
    // back.
    if (move.showSettingsBox) SettingsBox.setActive(true);
    if (move.hideExitBox) ExitConfirmationBox.setActive(false);
  });
}

// These methods give each row a function without parameters, the form that the table in
// bindActions needs. A new move takes a row, a method here and an entry there.
void StartSceneNav::StartToSettings() { run(kStartToSettings); }
void StartSceneNav::SettingsToStart() { run(kSettingsToStart); }
void StartSceneNav::StartToShop() { run(kStartToShop); }
void StartSceneNav::ShopToStart() { run(kShopToStart); }
void StartSceneNav::StartToHelp() { run(kStartToHelp); }
void StartSceneNav::HelpToStart() { run(kHelpToStart); }
void StartSceneNav::StartToInfo() { run(kStartToInfo); }
void StartSceneNav::InfoToStart() { run(kInfoToStart); }
void StartSceneNav::StartToLevelPannel() { run(kStartToLevelPannel); }
void StartSceneNav::LevelSelectionToStart() { run(kLevelSelectionToStart); }

// The two boxes lie within the settings, so this swap and its reverse are immediate, with no exit
// animation, wait or Move row.
void StartSceneNav::SettingsToGoogleSettings() {
  PlayUiSound();
  GoogleSettingsBox.setActive(true);
  SettingsBox.setActive(false);
}

void StartSceneNav::GoogleSettingsToSettings() {
  PlayUiSound();
  GoogleSettingsBox.setActive(false);
  SettingsBox.setActive(true);
}

// Reached from the button and from the back key. The start panel stays shown beneath the box, so
// pressing back again replays the entry animation and does not close the box.
void StartSceneNav::ExitButtonPressed() {
  PlayUiSound();
  ExitConfirmationBox.setActive(true);
  platform::playState(ExitBoxAnimator, kExitBoxEntry);
}

void StartSceneNav::ExitYesPressed() {
  // Cleared before the quit is requested, so the next launch finds 0 and plays the intro.
  engine().prefs().setInt(state::kGameIsOpen, 0);
  engine().requestQuit();
}

void StartSceneNav::ExitNoPressed() {
  PlayUiSound();
  platform::playState(ExitBoxAnimator, kExitBoxExit);
  // The box stays active for 2 s so that its exit animation can be seen before it is hidden.
  after(platform::TimeKind::Game, kExitBoxCloseSeconds, [this] { ExitConfirmationBox.setActive(false); });
}

void StartSceneNav::onFrame() {
  // The leaderboard overlay takes the back key first, in its late step.
  if (engine().gameServices().overlay().shown) return;
  // The panel is tested first, so the back key does nothing here while the intro or another panel
  // is up.
  if (isShown(StartPannel) && engine().input().backPressed()) ExitButtonPressed();
}

void StartSceneNav::openPage(std::string_view address) { engine().outside().webPages().open(address); }

void StartSceneNav::LoadDeveloperPage() { openPage(DeveloperPageUrl); }
void StartSceneNav::LoadPrivacyPolicyPage() { openPage(PrivacyPolicyUrl); }

// Four saved balances fill six texts. Coins and energy stars are read once and written to both
// panels, so the two always agree. Nothing here watches the balances, so code that changes one
// must call this for the texts to follow.
void StartSceneNav::UpdateCoinEnergyHint() {
  const platform::PrefStore& prefs = engine().prefs();
  const int32_t coins = prefs.getInt(state::kTotalCoins);
  const int32_t energyStars = prefs.getInt(state::kTotalEnergyStars);
  setCount(TotalCoinsStart, coins);
  setCount(TotalEnergyStarsStart, energyStars);
  setCount(TotalCoinsLevelSelection, coins);
  setCount(TotalEnergyStarsLevelSelection, energyStars);
  setCount(TotalLCHintsLevelSelection, prefs.getInt(state::kTotalLCHints));
  setCount(TotalOneUseHintsLevelSelection, prefs.getInt(state::kTotalOneUseHints));
}

void StartSceneNav::PlayUiSound() { state::playIfSoundOn(CanvasUiSound.get(), engine().prefs()); }

// A trip to the background and back leaves the flag at 0, so a start after the game was killed
// there plays the intro; losing the focus alone keeps it at 1.
void StartSceneNav::onAppPause(bool /*paused*/) { engine().prefs().setInt(state::kGameIsOpen, 0); }

// Gaining focus writes nothing, so a 0 left by onAppPause survives the return to the game.
void StartSceneNav::onAppFocus(bool focused) {
  if (!focused) engine().prefs().setInt(state::kGameIsOpen, 1);
}

void StartSceneNav::bindActions(platform::ActionTable& actions) {
  // The strings are the names under which the actions are registered. They are separate from the
  // method names, so renaming a method leaves its action's name unchanged.
  const std::pair<const char*, void (StartSceneNav::*)()> handlers[] = {
      {"StartToSettings", &StartSceneNav::StartToSettings},
      {"SettingsToStart", &StartSceneNav::SettingsToStart},
      {"SettingsToGoogleSettings", &StartSceneNav::SettingsToGoogleSettings},
      {"GoogleSettingsToSettings", &StartSceneNav::GoogleSettingsToSettings},
      {"StartToShop", &StartSceneNav::StartToShop},
      {"ShopToStart", &StartSceneNav::ShopToStart},
      {"StartToHelp", &StartSceneNav::StartToHelp},
      {"HelpToStart", &StartSceneNav::HelpToStart},
      {"StartToInfo", &StartSceneNav::StartToInfo},
      {"InfoToStart", &StartSceneNav::InfoToStart},
      {"StartToLevelPannel", &StartSceneNav::StartToLevelPannel},
      {"LevelSelectionToStart", &StartSceneNav::LevelSelectionToStart},
      {"ExitButtonPressed", &StartSceneNav::ExitButtonPressed},
      {"ExitYesPressed", &StartSceneNav::ExitYesPressed},
      {"ExitNoPressed", &StartSceneNav::ExitNoPressed},
      {"LoadDeveloperPage", &StartSceneNav::LoadDeveloperPage},
      {"LoadPrivacyPolicyPage", &StartSceneNav::LoadPrivacyPolicyPage},
      {"UpdateCoinEnergyHint", &StartSceneNav::UpdateCoinEnergyHint},
      {"PlayUiSound", &StartSceneNav::PlayUiSound},
  };
  // The array is local, so each action copies its member pointer and does not refer back to the
  // entry. It also captures this, and so must not be called after the component is gone.
  for (const auto& [name, handler] : handlers) actions.add(name, [this, handler = handler] { (this->*handler)(); });
}

}  // namespace mz::startscene
