// The help both menus show, the start menu's and the pause menu's: one text and the gamepad's
// buttons on one card size.
#pragma once

#include <glm/vec2.hpp>

#include "platform/core/scene_object.h"

namespace mz::scenes {

inline constexpr glm::vec2 kHowToPlayCardSize{1040.0f, 600.0f};

// "HelpText" on a help card of kHowToPlayCardSize, below its title, clear of a button along the
// card's bottom.
platform::SceneObject& howToPlayText(platform::SceneObject& card);
// The gamepad's buttons below the text, still clear of a button along the card's bottom.
platform::SceneObject& howToPlayGamepad(platform::SceneObject& card);

}  // namespace mz::scenes
