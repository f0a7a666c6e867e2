// The start scene's navigation: the intro (or the short return flight from a level), the moves
// between the start, settings, shop, help, information and level-selection panels, the exit box,
// the back key, the two outside pages, the six counters, and the "GameIsOpen" flag that decides
// whether the next start plays the intro.
//
// Every move plays the leaving panel's exit animation, waits 0.45 s of game time, then swaps the
// panels; the coming panel plays its own entry animation when it is shown. Waits are never
// cancelled: a second press during one starts its own move while the first finishes.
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

namespace mz::startscene {

class StartSceneNav : public platform::ComponentOf<StartSceneNav> {
 public:
  static constexpr std::string_view kTypeName = "StartSceneNav";

  static constexpr double kPanelChangeSeconds = 0.45;
  static constexpr double kIntroFlightDelaySeconds = 0.9;
  static constexpr double kIntroSeconds = 4.55;  // from the scene's start to the start panel
  static constexpr double kExitBoxCloseSeconds = 2.0;

  platform::ObjectRef StartPannel;
  platform::ObjectRef LevelSelectionPannel;
  platform::ObjectRef ShopPannel;
  platform::ObjectRef NotificationPopupBar;
  platform::ObjectRef Info;
  platform::ObjectRef Help;
  platform::ObjectRef SettingsPannel;
  platform::ObjectRef StartIntroPannel;
  platform::ObjectRef GoogleSettingsBox;
  platform::ObjectRef SettingsBox;
  platform::ObjectRef ExitConfirmationBox;

  platform::CompRef<platform::Animator> ExitBoxAnimator;
  platform::CompRef<platform::Animator> StartPannelAnimator;
  platform::CompRef<platform::Animator> LevelSelectionPannelAnimator;
  platform::CompRef<platform::Animator> SettingsPannelAnimator;
  platform::CompRef<platform::Animator> ShopPannelAnimator;
  platform::CompRef<platform::Animator> InfoAnimator;
  platform::CompRef<platform::Animator> HelpAnimator;
  platform::CompRef<platform::Animator> MainCameraAnimator;  // disabled until the camera is to move

  platform::CompRef<platform::UiText> TotalCoinsStart;
  platform::CompRef<platform::UiText> TotalEnergyStarsStart;
  platform::CompRef<platform::UiText> TotalCoinsLevelSelection;
  platform::CompRef<platform::UiText> TotalEnergyStarsLevelSelection;
  platform::CompRef<platform::UiText> TotalLCHintsLevelSelection;
  platform::CompRef<platform::UiText> TotalOneUseHintsLevelSelection;

  // Found when the scene starts: on the start panel or its nearest ancestor that has one.
  platform::CompRef<platform::AudioSource> CanvasUiSound;

  // Settings of the game (assets/game_links.json).
  std::string DeveloperPageUrl;
  std::string PrivacyPolicyUrl;

  StartSceneNav();

  void StartToSettings();
  void SettingsToStart();
  void SettingsToGoogleSettings();
  void GoogleSettingsToSettings();
  void StartToShop();
  void ShopToStart();
  void StartToHelp();
  void HelpToStart();
  void StartToInfo();
  void InfoToStart();
  void StartToLevelPannel();
  void LevelSelectionToStart();
  void ExitButtonPressed();
  // Quits; everything is committed by the engine's shutdown.
  void ExitYesPressed();
  void ExitNoPressed();
  void LoadDeveloperPage();
  void LoadPrivacyPolicyPage();

  // Rewrites the six counters from the saved balances.
  void UpdateCoinEnergyHint();
  // The click, when "SoundState" is 1.
  void PlayUiSound();

  void bindActions(platform::ActionTable& actions) override;
  void onStart() override;
  // The back key opens the exit box, on the start panel only.
  void onFrame() override;
  void onAppPause(bool paused) override;
  void onAppFocus(bool focused) override;

  // One row of the transition table.
  struct Move;

 private:
  void run(const Move& move);
  // The main camera's flight, cut to its end under reduced motion.
  void playFlight(std::string_view flight);
  void openPage(std::string_view address);
};

}  // namespace mz::startscene
