// The open lawn that every maze stands on, out to the horizon, so that no view ends in empty space.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "platform/render/draw2d.h"

namespace mz::platform {
class SceneObject;
}

namespace mz::scenes {

class SceneRenderResources;

// A flat lawn slab named "Lawn" under `parent`, centred at `centre` with its top at `centre.y`,
// `side` units across. It draws only: nothing walks beyond the maze's outer walls. A `hole` (x and
// z extents, centred) is left out where something else covers the ground, so that no pixel there
// is shaded twice. With a `litColour` it is drawn unlit in that colour: no light from the maze
// reaches it, and it costs no lighting.
void addLawn(platform::SceneObject& parent, SceneRenderResources& resources, const glm::vec3& centre, float side,
             glm::vec2 hole = {0.0f, 0.0f}, std::optional<platform::Color> litColour = std::nullopt);

// Where point lights reach a lit lawn, tiles: below High their light is summed at the corners.
struct LawnTiles {
  float side = 0;  // the tiled square's side, rounded to whole tiles
  float tile = 1;
  float hole = 0;  // a centred square left out, in whole tiles: what covers the ground there
};

// A lit lawn as addLawn's, its middle cut into `tiles`.
void addTiledLawn(platform::SceneObject& parent, SceneRenderResources& resources, const glm::vec3& centre, float side,
                  const LawnTiles& tiles);

}  // namespace mz::scenes
