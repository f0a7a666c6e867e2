// The pause menu: stops the game (time scale 0) and offers resume, restart, quit and the level
// settings and help sub-panels. Every change of panel is animated and every click sounds.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class Animator;
class AudioSource;
}  // namespace mz::platform

namespace mz::ads {
class PauseMenuAds;
}

namespace mz::level {

class PauseMenuControl : public platform::ComponentOf<PauseMenuControl> {
 public:
  static constexpr std::string_view kTypeName = "PauseMenuControl";

  // The wait between a leaving panel's exit and the coming panel's entry.
  static constexpr double kPanelChangeSeconds = 0.45;

  platform::ObjectRef PausePannel;
  platform::ObjectRef PlayerControlPannel;
  platform::ObjectRef LevelSettingsPannel;
  platform::ObjectRef HelpPannel;
  platform::CompRef<ads::PauseMenuAds> PauseMenuAds;

  // Taken from the panels when the scene starts.
  platform::CompRef<platform::Animator> PausePannelAnimator;
  platform::CompRef<platform::Animator> LevelSettingsPannelAnimator;
  platform::CompRef<platform::Animator> HelpPannelAnimator;
  platform::CompRef<platform::AudioSource> CanvasUiSound;

  void Pause();
  void Resume();
  // Shows the restart interstitial; the level reloads when it closes (RestartMechanics).
  void Restart();
  void RestartMechanics();
  void Quit();
  void QuitMechanics();
  void ToLevelSettings();
  void SettingsToPause();
  void PauseToHelp();
  void HelpToPauseMenu();
  void PlayUiSound();

  void bindActions(platform::ActionTable& actions) override;
  void onStart() override;

 private:
  // One change of panel at a time: a press while another change waits out its 0.45 s is ignored,
  // so that panels never stack and time runs only with no panel shown. False when one is under way.
  bool beginChange();
  void setTimeScale(float scale);
  // After the leaving panel's exit, the sub-panel comes in with its entry state.
  void showAfterExit(platform::ObjectRef subPanel, platform::CompRef<platform::Animator> animator,
                     std::string_view entry);
  void backToPauseAfterExit(platform::ObjectRef subPanel);

  bool changing_ = false;
};

}  // namespace mz::level
