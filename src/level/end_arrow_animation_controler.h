// The arrow over the exit: plays the movement of the active level scene when it is created.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class Animator;
}

namespace mz::level {

// "Level_7" -> "Level7ArrowMovementAnim"; "Level_22" and "Level_23" keep their states' old names
// "Level122ArrowMovementAnim" and "Level123ArrowMovementAnim". Empty for any other scene.
std::string arrowStateName(std::string_view sceneName);
// The state of level `level` (1 … 25), by the same rule.
std::string arrowStateNameOfLevel(int level);

class EndArrowAnimationControler : public platform::ComponentOf<EndArrowAnimationControler> {
 public:
  static constexpr std::string_view kTypeName = "EndArrowAnimationControler";

  platform::CompRef<platform::Animator> Arrow;  // on its own object
  std::string LevelName;                        // the active scene's name

  void onCreate() override;
};

}  // namespace mz::level
