// Pieces the level scene's panels share: the canvas with the interface sound, the play-control
// panel, animated panels and star images.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/ui_builder.h"

namespace mz::platform {
class Animator;
}

namespace mz::scenes {

struct LevelContext;

// The level's canvas, created (with the click sound every panel below it uses) when no builder
// made one yet. A canvas made elsewhere gets the click sound too.
platform::SceneObject& ensureLevelCanvas(LevelContext& context);
// "PlayerControlPannel" over the whole canvas, created when the character's builder has not.
platform::SceneObject& ensurePlayerControlPannel(LevelContext& context);

// An animator on `panel` in real time (panels animate while the game is paused) with an entry and
// an exit state. The panel fades; `card`, a child of the panel, also slides and settles.
platform::Animator& addPanelAnimator(platform::SceneObject& panel, std::string_view card, std::string_view entryState,
                                     std::string_view exitState);

// Moves `element` to the end of its parent's children, so that it draws above its siblings and
// takes the pointer before them.
void bringToFront(platform::SceneObject& element);

// A gold star over a muted slot of the same size; returns the star, named `name`.
platform::SceneObject& starInSlot(platform::SceneObject& parent, std::string name, const platform::ui::Place& place);

}  // namespace mz::scenes
