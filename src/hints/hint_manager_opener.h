// The level's hint panel: the free look at the maze from above when the level starts, and later
// looks through the hint button, paid with a one-use hint or covered by an LC hint for the rest
// of the visit. It switches the cameras, stops game time while the panel or the selection box is
// open, and keeps both hint counters on show.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class Animator;
class AudioSource;
class Camera;
class UiButton;
class UiText;
}  // namespace mz::platform

namespace mz::hints {

class HintManagerOpener : public platform::ComponentOf<HintManagerOpener> {
 public:
  static constexpr std::string_view kTypeName = "HintManagerOpener";
  // The entry animation's length; the animator and the other cameras go off after it.
  static constexpr double kOpeningSeconds = 0.75;
  // The exit animation's length; the panel and the hint camera go off after it.
  static constexpr double kClosingSeconds = 0.35;
  // Messages are drawn from the first five only.
  static constexpr int kMotivationalChoices = 5;

  platform::CompRef<platform::Camera> HintCamera;
  platform::CompRef<platform::Camera> MainCamera;
  platform::CompRef<platform::Camera> MiniMapCamera;
  platform::CompRef<platform::UiButton> HintSellectionButton;
  platform::CompRef<platform::UiText> MotivationalText;
  platform::ObjectRef PlayerControlPannel;
  std::vector<std::string> MotivationalMessages;
  platform::ObjectRef HintSelectionBox;
  platform::ObjectRef HintPannel;
  platform::ObjectRef NotEnoughHintsErrorText;
  platform::CompRef<platform::UiText> TotalLCHintDisp;
  platform::CompRef<platform::UiText> TotalOneUseHintDisp;
  // Looked up when the panel starts, and on every sound.
  platform::CompRef<platform::Animator> HintPannelAnimator;
  platform::CompRef<platform::AudioSource> CanvasUiSound;

  void HintButtonPressed();
  void TimedHintUse();
  void LCHintUse();
  void HintBuyBoxClose();
  void CloseHintPannel();
  void PlayUiSound();

  void bindActions(platform::ActionTable& actions) override;
  void onStart() override;

 private:
  // Spends one hint of the kind under `key` and opens the panel, or shows the error line.
  void spendHint(std::string_view key, bool lcHint);
  void refreshCounters();
  void showMotivationalMessage();
  void setTimeScale(float scale);
  void setAnimatorEnabled(bool enabled);
  void setCameras(bool hint, bool mainAndMiniMap);
  void TurnOffAnimatorDelay();
  void CloseHintPannelDelay();

  // Counts openings and closes, so an opening's pending step knows when a close came first.
  int panelChanges_ = 0;
  int warnedOneUse_ = 0;  // the bad counts already logged, so each is logged once
  int warnedLC_ = 0;
};

}  // namespace mz::hints
