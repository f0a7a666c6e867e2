// The level-complete panel's buttons: OK goes on to the level selection inside the level scene,
// home loads the start scene, restart goes through an interstitial and reloads the level.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class Animator;
class UiButton;
}  // namespace mz::platform

namespace mz::ads {
class RewardAdDoubleCoin;
}

namespace mz::progression {
class LevelOpener;
}

namespace mz::level {

class SceneLevelManager : public platform::ComponentOf<SceneLevelManager> {
 public:
  static constexpr std::string_view kTypeName = "SceneLevelManager";

  // The level selection takes the panel's place this long after OK, in game time.
  static constexpr double kSelectionDelaySeconds = 0.5;

  int LevelNumber = 1;
  platform::ObjectRef LevelCompletePannel;
  platform::ObjectRef LevelSelectionPannel;
  platform::CompRef<progression::LevelOpener> LevelOpener;  // the level selection's controller
  platform::CompRef<platform::UiButton> LCRestartButton;
  platform::CompRef<ads::RewardAdDoubleCoin> RewardAdDoubleCoin;
  platform::CompRef<platform::Animator> LevelCompletePannelAnimator;  // taken when the scene starts

  void LCOkButtonPressed();
  void LCHome();
  void RestartScene();
  void RestartMechanics();

  void bindActions(platform::ActionTable& actions) override;
  void onStart() override;
};

}  // namespace mz::level
