// Level 11's late free look: the level starts at once with the controls shown and the hint button
// off; the first crossing of the hint trigger shows the challenge notice, takes the controls away
// after 2 s and opens the hint panel after 5.25 s, both in real time.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class UiButton;
}

namespace mz::level {

class Level_11_Start_Manager : public platform::ComponentOf<Level_11_Start_Manager> {
 public:
  static constexpr std::string_view kTypeName = "Level_11_Start_Manager";
  static constexpr double kControlsOffSeconds = 2.0;
  static constexpr double kHintSeconds = 5.25;

  platform::ObjectRef HintManager;  // its start-up step opens the hint panel when first shown
  platform::ObjectRef ChallengeInfoLevel_11;
  platform::ObjectRef PlayerControlPannel;
  platform::CompRef<platform::UiButton> HintButton;
  bool CrossedHintTrigger = false;

  void TurnOffPlayerControlAfter(double seconds);
  void ActiveteHintPannelAfter(double seconds);
  void ActivateHint();

  void bindActions(platform::ActionTable& actions) override;
  void onCreate() override;
  void onTriggerEntered(platform::SceneObject& other) override;
};

}  // namespace mz::level
