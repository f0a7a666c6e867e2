/*
 * Turns the active scene's name into the name of an animator state and plays that state once, at
 * creation. The name goes through two steps: the scene name is parsed to a level number, with 0
 * for anything that does not fit, and the number is built into a state name, with an empty string
 * for 0. The empty string is what tells onCreate to play nothing.
 */
#include "level/end_arrow_animation_controler.h"

#include <charconv>

#include "platform/anim/animator.h"
#include "platform/core/scene_object.h"
#include "platform/engine/engine_services.h"
#include "platform/engine/scene_manager.h"
#include "state/pref_keys.h"

namespace mz::level {

namespace {

constexpr std::string_view kScenePrefix = "Level_";

// The level number of a scene name "Level_N" (N = 1 … 25 without leading zeros), or 0.
int levelOfScene(std::string_view name) {
  if (!name.starts_with(kScenePrefix)) return 0;
  const std::string_view digits = name.substr(kScenePrefix.size());
  // Without the zero check from_chars would read "07" as 7 and let a second spelling through.
  if (digits.empty() || digits.front() == '0') return 0;
  int level = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
  // from_chars stops at the first character that is no digit and reports no error, so "Level_7b"
  // gives 7 with the end on the "b"; only a parse that used up the whole text counts.
  if (error != std::errc() || end != digits.data() + digits.size()) return 0;
  return level >= 1 && level <= state::kLevelCount ? level : 0;
}

}  // namespace

std::string arrowStateNameOfLevel(int level) {
  if (level < 1 || level > state::kLevelCount) return {};
  // Levels 22 and 23 have a 1 before their number, unlike the rest.
  const std::string number = level == 22 || level == 23 ? "1" + std::to_string(level) : std::to_string(level);
  return "Level" + number + "ArrowMovementAnim";
}

std::string arrowStateName(std::string_view sceneName) { return arrowStateNameOfLevel(levelOfScene(sceneName)); }

void EndArrowAnimationControler::onCreate() {
  Arrow = object().getComponent<platform::Animator>();
  LevelName = engine().scenes().activeName();
  const std::string state = arrowStateName(LevelName);
  if (state.empty()) return;
  if (platform::Animator* arrow = Arrow.get()) arrow->play(state);
}

}  // namespace mz::level
