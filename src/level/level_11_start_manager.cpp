/*
 * Sets up the controls at creation and runs a hint sequence once, when the player first enters the
 * trigger. The entry shows a notice and starts two independent real-time timers; the later one
 * ends in ActivateHint, which the action table can also call directly.
 */
#include "level/level_11_start_manager.h"

#include "platform/core/scene_object.h"
#include "platform/ui/ui_button.h"
#include "state/scene_names.h"

namespace mz::level {

void Level_11_Start_Manager::bindActions(platform::ActionTable& actions) {
  actions.add("ActivateHint", [this] { ActivateHint(); });
  actions.addWithValue("TurnOffPlayerControlAfter", [this](float s) { TurnOffPlayerControlAfter(s); });
  actions.addWithValue("ActiveteHintPannelAfter", [this](float s) { ActiveteHintPannelAfter(s); });
}

// At creation, before the hint panel's start-up step would open it with the scene.
void Level_11_Start_Manager::onCreate() {
  PlayerControlPannel.setActive(true);
  if (platform::UiButton* button = HintButton.get()) button->setInteractable(false);
  HintManager.setActive(false);
}

void Level_11_Start_Manager::onTriggerEntered(platform::SceneObject& other) {
  // The flag keeps a second crossing from showing the notice again and starting another pair of
  // timers.
  if (other.tag() != state::kPlayerTag || CrossedHintTrigger) return;
  ChallengeInfoLevel_11.setActive(true);
  CrossedHintTrigger = true;
  TurnOffPlayerControlAfter(kControlsOffSeconds);
  // Both delays count from the crossing, not from each other, so the hint opens 3.25 s after the
  // controls go.
  ActiveteHintPannelAfter(kHintSeconds);
}

void Level_11_Start_Manager::TurnOffPlayerControlAfter(double seconds) {
  after(platform::TimeKind::Real, seconds, [this] { PlayerControlPannel.setActive(false); });
}

void Level_11_Start_Manager::ActiveteHintPannelAfter(double seconds) {
  after(platform::TimeKind::Real, seconds, [this] { ActivateHint(); });
}

void Level_11_Start_Manager::ActivateHint() {
  ChallengeInfoLevel_11.setActive(false);
  // Gives back what onCreate held off, the button and the hint manager.
  if (platform::UiButton* button = HintButton.get()) button->setInteractable(true);
  HintManager.setActive(true);
}

}  // namespace mz::level
