// The five worlds' looks: palettes and procedural materials for a level's walls, floor, lawn and
// sky, and the sun that lights them. A level's world comes from assets/levels.json.
#pragma once

#include <glm/vec2.hpp>

#include "maze/level_settings.h"
#include "platform/render/procedural_textures.h"
#include "platform/render/render_types.h"

namespace mz::platform {
class Renderer;
class SceneObject;
}  // namespace mz::platform

namespace mz::scenes {

struct WorldLook {
  platform::WallPattern wall;
  platform::FloorPattern floor;  // one texture per cell, its border darkened where walls stand
  platform::FloorPattern cap;    // a wall's top face: lighter than its sides, with a dark rim
  platform::Color lawn;
  platform::Environment sky;  // sky, ambient light and fog
  platform::Color sunColour;
  float sunIntensity = 1.0f;
  glm::vec2 sunDegrees{50.0f, 35.0f};  // elevation above the horizon, heading from north
  // Lamps on the wall tops at every other corner, glowing in this colour; none when its alpha is 0.
  platform::Color lamps{1.0f, 1.0f, 1.0f, 0.0f};
};

const WorldLook& worldLook(maze::World world);

// The world's sky, ambient light and fog on the renderer, and its sun ("Sun", casting shadows
// where the quality level draws them) under `parent`.
void lightWorld(platform::SceneObject& parent, const WorldLook& look);

// The lawn's colour as the sun and the sky light it, for a lawn drawn without lights: the
// character's glow stays inside the maze, and the far ground costs no per-pixel lighting.
platform::Color litLawn(const WorldLook& look);

}  // namespace mz::scenes
