/*
 * Runs the hint panel from opening to close. onStart() gives the free look; afterwards
 * HintButtonPressed() shows the selection box, whose choices lead to spendHint(), or opens the
 * panel directly while the LC flag in the store is 1. Both of those openings finish in
 * TurnOffAnimatorDelay() and a close in CloseHintPannelDelay(). These delayed steps run in real
 * time, and panelChanges_ keeps an outdated opening step from acting after a close.
 */
#include "hints/hint_manager_opener.h"

#include <string>

#include "hints/hint_counts.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/engine/engine_services.h"
#include "platform/render/camera.h"
#include "platform/store/pref_store.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"
#include "state/pref_keys.h"
#include "state/ui_sound.h"

namespace mz::hints {

using platform::SceneObject;
using platform::TimeKind;

namespace {

constexpr std::string_view kEntryHint = "Entry_HintPannelAnim";
constexpr std::string_view kExitHint = "Exit_HintPannelAnim";

template <class T>
void enable(const platform::CompRef<T>& component, bool enabled) {
  if (T* c = component.get()) c->setEnabled(enabled);
}

void setInteractable(const platform::CompRef<platform::UiButton>& button, bool interactable) {
  if (platform::UiButton* b = button.get()) b->setInteractable(interactable);
}

void showCount(const platform::CompRef<platform::UiText>& text, int count) {
  if (platform::UiText* t = text.get()) t->setText(std::to_string(count));
}

}  // namespace

void HintManagerOpener::bindActions(platform::ActionTable& actions) {
  actions.add("HintButtonPressed", [this] { HintButtonPressed(); });
  actions.add("TimedHintUse", [this] { TimedHintUse(); });
  actions.add("LCHintUse", [this] { LCHintUse(); });
  actions.add("HintBuyBoxClose", [this] { HintBuyBoxClose(); });
  actions.add("CloseHintPannel", [this] { CloseHintPannel(); });
  actions.add("PlayUiSound", [this] { PlayUiSound(); });
}

void HintManagerOpener::onStart() {
  SceneObject* panel = HintPannel.get();
  HintPannelAnimator = panel ? panel->getComponent<platform::Animator>() : nullptr;
  setAnimatorEnabled(false);  // the first look shows at once, without the entry animation
  setCameras(true, false);
  PlayerControlPannel.setActive(false);
  HintPannel.setActive(true);
  // Game time stays stopped until CloseHintPannel() or HintBuyBoxClose() sets the scale back to 1.
  setTimeScale(0.0f);
  // Ends the cover of an LC hint used on an earlier visit; the flag lives in the store and would
  // otherwise carry over.
  engine().prefs().setInt(state::kLCHintUsed, 0);
  refreshCounters();
  showMotivationalMessage();
}

void HintManagerOpener::PlayUiSound() {
  // Looked up again for each sound; if the panel is gone, the source found last is kept.
  if (SceneObject* panel = HintPannel.get()) CanvasUiSound = state::nearestAudioSource(*panel);
  state::playIfSoundOn(CanvasUiSound.get(), engine().prefs());
}

void HintManagerOpener::HintButtonPressed() {
  PlayUiSound();
  setTimeScale(0.0f);
  // Blocks a second press until the panel has closed or the box is dismissed, where the button is
  // switched on again.
  setInteractable(HintSellectionButton, false);
  showMotivationalMessage();
  setTimeScale(0.0f);
  if (engine().prefs().getInt(state::kLCHintUsed) != 1) {
    HintSelectionBox.setActive(true);
    // Leaves game time stopped and the cameras as they are; what happens next depends on the
    // choice made in the box.
    return;
  }
  // An LC hint is in force: the panel opens at once and free; the other cameras stay on until
  // the entry animation has played.
  enable(HintCamera, true);
  setAnimatorEnabled(true);
  HintPannel.setActive(true);
  platform::playState(HintPannelAnimator, kEntryHint);
  TurnOffAnimatorDelay();
}

void HintManagerOpener::TimedHintUse() { spendHint(state::kTotalOneUseHints, false); }

void HintManagerOpener::LCHintUse() { spendHint(state::kTotalLCHints, true); }

void HintManagerOpener::spendHint(std::string_view key, bool lcHint) {
  setTimeScale(0.0f);
  // Each kind of hint keeps its own last logged value, so a bad count of one does not make the
  // other log again. A bad count reads as 0 and takes the error branch, which leaves the store
  // untouched.
  const int n = readHintCount(engine().prefs(), key, lcHint ? warnedLC_ : warnedOneUse_);
  if (n <= 0) {
    NotEnoughHintsErrorText.setActive(true);
  } else {
    // Unlike the free reopening in HintButtonPressed(), the main and mini-map cameras go off at
    // once here, not after the animation.
    setCameras(true, false);
    // From here on HintButtonPressed() skips the box and spends nothing, until the next onStart()
    // clears the flag.
    if (lcHint) engine().prefs().setInt(state::kLCHintUsed, 1);
    engine().prefs().setInt(key, n - 1);
    setAnimatorEnabled(false);
    HintPannel.setActive(true);
    platform::playState(HintPannelAnimator, kEntryHint);
    PlayUiSound();
    setAnimatorEnabled(true);
    TurnOffAnimatorDelay();
    HintSelectionBox.setActive(false);
    NotEnoughHintsErrorText.setActive(false);
  }
  // Runs on both branches, so the display matches the store after a hint is spent as well as after
  // a refusal.
  refreshCounters();
}

void HintManagerOpener::TurnOffAnimatorDelay() {
  // The step remembers its own number. Opening takes 1; a close 0.3 s later makes the counter 2;
  // at 0.75 s the step finds 1 against 2 and does nothing. Without this it would switch off the
  // main camera during play.
  const int opening = ++panelChanges_;
  // Real time is needed: the time scale is 0 while the panel is open, so a game-time delay would
  // not run out.
  after(TimeKind::Real, kOpeningSeconds, [this, opening] {
    // A close came first: the main and mini-map cameras it switched on stay on.
    if (opening != panelChanges_) return;
    setAnimatorEnabled(false);
    enable(MainCamera, false);
    enable(MiniMapCamera, false);
  });
}

void HintManagerOpener::CloseHintPannel() {
  ++panelChanges_;
  setAnimatorEnabled(true);
  platform::playState(HintPannelAnimator, kExitHint);
  // Play resumes at once, with the main cameras and controls back, while the exit animation is
  // still running.
  setTimeScale(1.0f);
  enable(MainCamera, true);
  enable(MiniMapCamera, true);
  PlayerControlPannel.setActive(true);
  CloseHintPannelDelay();
}

void HintManagerOpener::CloseHintPannelDelay() {
  after(TimeKind::Real, kClosingSeconds, [this] {
    PlayUiSound();
    setAnimatorEnabled(false);
    HintPannel.setActive(false);
    enable(HintCamera, false);
    // Comes with the end of the exit animation, so the button stays off while the panel is still
    // closing.
    setInteractable(HintSellectionButton, true);
  });
}

void HintManagerOpener::HintBuyBoxClose() {
  setCameras(false, true);
  PlayUiSound();
  HintSelectionBox.setActive(false);
  setTimeScale(1.0f);
  setInteractable(HintSellectionButton, true);
}

void HintManagerOpener::refreshCounters() {
  showCount(TotalLCHintDisp, readHintCount(engine().prefs(), state::kTotalLCHints, warnedLC_));
  showCount(TotalOneUseHintDisp, readHintCount(engine().prefs(), state::kTotalOneUseHints, warnedOneUse_));
}

void HintManagerOpener::showMotivationalMessage() {
  const int index = engine().random().range(0, kMotivationalChoices);
  platform::UiText* text = MotivationalText.get();
  if (!text) return;
  // The draw does not depend on how many messages are set: with 3 of them, an index of 3 or 4 logs
  // a warning and the old text stays.
  if (index < static_cast<int>(MotivationalMessages.size())) {
    text->setText(MotivationalMessages[static_cast<size_t>(index)]);
  } else {
    platform::logWarning("HintManagerOpener: no motivational message " + std::to_string(index));
  }
}

void HintManagerOpener::setTimeScale(float scale) { engine().time().setTimeScale(scale); }

void HintManagerOpener::setAnimatorEnabled(bool enabled) { enable(HintPannelAnimator, enabled); }

void HintManagerOpener::setCameras(bool hint, bool mainAndMiniMap) {
  enable(HintCamera, hint);
  enable(MainCamera, mainAndMiniMap);
  enable(MiniMapCamera, mainAndMiniMap);
}

}  // namespace mz::hints
