// The open lawn that every maze stands on, out to the horizon, so that no view ends in empty space.
#pragma once

#include <glm/vec3.hpp>

namespace mz::platform {
class SceneObject;
}

namespace mz::scenes {

class SceneRenderResources;

// A flat lawn slab named "Lawn" under `parent`, centred at `centre` with its top at `centre.y`,
// `side` units across. It draws only: nothing walks beyond the maze's outer walls.
void addLawn(platform::SceneObject& parent, SceneRenderResources& resources, const glm::vec3& centre, float side);

}  // namespace mz::scenes
