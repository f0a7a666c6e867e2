// The start scene's 3D backdrop: a small walled maze on a lawn under a warm sun, the character
// standing at its entrance, a glowing marker over its exit, and the main camera with the scene's
// three flights.
#pragma once

namespace mz::platform {
class Engine;
class SceneObject;
}  // namespace mz::platform

namespace mz::scenes {

// Builds the backdrop and returns the main camera ("MainCamera", tag "MainCamera"). Its Animator
// holds "MainCameraStartSceneAnim" (the intro, from high above down to the menu view),
// "MainCameraLevelSelectionAnim" (menu view to the level-selection view) and
// "MainCameraLevelToBackAnim" (back again). The camera is built at the level-selection view, the
// pose a level's opening flight starts from (that flight moves relative to the built pose).
platform::SceneObject& buildStartBackdrop(platform::Engine& engine);

}  // namespace mz::scenes
