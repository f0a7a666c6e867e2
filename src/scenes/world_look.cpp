/*
 * Holds five fixed looks as data and puts a chosen one into a scene. Each builder function fills a
 * WorldLook, with sky() adding the fog distances they share, and worldLook() builds all five once
 * and hands out references. lightWorld() writes the look's environment to the renderer and creates
 * its sun, while litLawn() computes the colour that such light gives the flat lawn. Both start
 * from the same WorldLook, so a change to its sun or ambient colour reaches the lit maze and the
 * unlit lawn together.
 */
#include "scenes/world_look.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"

namespace mz::scenes {
namespace {

using platform::Color;
using platform::FloorPattern;
using platform::WallPattern;

// Far enough that corridors stay clear, near enough that the lawn's end is never seen.
constexpr float kFogStart = 30.0f;
constexpr float kFogEnd = 105.0f;

// The horizon colour is used twice, for the horizon and for the sky below it, so no seam shows
// where they meet. The two ambient colours are separate: litLawn() reads only ambientSky, because
// the lawn faces up.
platform::Environment sky(Color top, Color horizon, Color ambientSky, Color ambientGround) {
  platform::Environment env;
  env.skyTop = top;
  env.skyHorizon = horizon;
  env.skyGround = horizon;  // the lawn fades into the fog, and the fog into the sky
  env.ambientSky = ambientSky;
  env.ambientGround = ambientGround;
  env.fogStart = kFogStart;
  env.fogEnd = kFogEnd;
  return env;
}

// Leaves sunDegrees and lamps alone, so the defaults of WorldLook stand: the sun 50 degrees up at
// heading 35, and a lamp alpha of 0, which makes addWallLamps() return early.
WorldLook garden() {
  WorldLook look;
  look.wall = {
      .rows = 0, .stone = {0.25f, 0.45f, 0.20f}, .grain = 0.85f, .grainPeriod = 16, .foot = 0.40f, .topLine = 0.02f};
  look.floor = {.tiles = 2,
                .colour = {0.78f, 0.71f, 0.57f},
                .mottle = 0.18f,
                .grout = {0.62f, 0.56f, 0.44f},
                .groutWidth = 0.012f,
                .contact = 0.22f};
  look.cap = {.colour = {0.66f, 0.80f, 0.42f}, .mottle = 0.25f, .grout = {0.07f, 0.14f, 0.06f}, .groutWidth = 0.12f};
  look.lawn = {0.38f, 0.60f, 0.28f, 1};
  look.sky =
      sky({0.26f, 0.52f, 0.90f, 1}, {0.80f, 0.89f, 0.97f, 1}, {0.52f, 0.56f, 0.66f, 1}, {0.36f, 0.34f, 0.30f, 1});
  look.sunColour = {1.0f, 0.95f, 0.86f, 1};
  look.sunIntensity = 0.85f;
  return look;
}

// Fields left out of a designated initialiser keep the defaults of their pattern type, and the
// ones given must follow the order of declaration there, or the code does not compile.
WorldLook sandstone() {
  WorldLook look;
  look.wall = {.rows = 3,
               .blocksPerRow = 1,
               .stone = {0.86f, 0.68f, 0.46f},
               .variation = {0.07f, 0.06f, 0.04f},
               .joint = {0.64f, 0.47f, 0.31f},
               .jointWidth = 0.014f,
               .grain = 0.20f,
               .grainPeriod = 8,
               .foot = 0.35f,
               .topLine = 0.02f};
  look.floor = {.tiles = 2,
                .colour = {0.88f, 0.76f, 0.57f},
                .mottle = 0.12f,
                .grout = {0.66f, 0.53f, 0.37f},
                .groutWidth = 0.010f,
                .contact = 0.22f};
  look.cap = {.colour = {0.90f, 0.78f, 0.58f}, .mottle = 0.10f, .grout = {0.30f, 0.20f, 0.12f}, .groutWidth = 0.12f};
  look.lawn = {0.70f, 0.56f, 0.38f, 1};
  look.sky =
      sky({0.30f, 0.52f, 0.84f, 1}, {0.96f, 0.87f, 0.72f, 1}, {0.58f, 0.55f, 0.56f, 1}, {0.46f, 0.38f, 0.28f, 1});
  look.sunColour = {1.0f, 0.92f, 0.76f, 1};
  look.sunIntensity = 0.90f;
  look.sunDegrees = {46.0f, 120.0f};
  return look;
}

// Has the weakest sun on flat ground of the five: sin(36°) · 0.70 is about 0.41, against 0.65 in
// the garden. The bright ambient colours make up for it, so lowering them darkens this world more
// than the others.
WorldLook ice() {
  WorldLook look;
  look.wall = {.rows = 2,
               .blocksPerRow = 1,
               .stone = {0.66f, 0.82f, 0.95f},
               .variation = {0.05f, 0.05f, 0.03f},
               .joint = {0.90f, 0.96f, 1.0f},
               .jointWidth = 0.010f,
               .grain = 0.16f,
               .grainPeriod = 4,
               .foot = 0.30f,
               .topLine = 0.02f};
  look.floor = {.tiles = 1,
                .colour = {0.80f, 0.88f, 0.95f},
                .mottle = 0.10f,
                .grout = {0.62f, 0.75f, 0.88f},
                .groutWidth = 0.006f,
                .contact = 0.22f};
  look.cap = {.colour = {0.97f, 0.99f, 1.0f}, .mottle = 0.05f, .grout = {0.22f, 0.34f, 0.50f}, .groutWidth = 0.12f};
  look.lawn = {0.78f, 0.84f, 0.90f, 1};
  look.sky =
      sky({0.38f, 0.60f, 0.90f, 1}, {0.86f, 0.92f, 0.98f, 1}, {0.56f, 0.62f, 0.74f, 1}, {0.42f, 0.46f, 0.54f, 1});
  look.sunColour = {0.96f, 0.97f, 1.0f, 1};
  look.sunIntensity = 0.70f;
  look.sunDegrees = {36.0f, 210.0f};  // low: long shadows
  return look;
}

// The only look whose lamp alpha is above 0, and so the only one that gets lamps on its walls. The
// dim ambient light leaves the lamps room to stand out; grainPeriod is not set and keeps its
// default.
WorldLook night() {
  WorldLook look;
  look.wall = {.rows = 5,
               .blocksPerRow = 3,
               .stone = {0.48f, 0.50f, 0.60f},
               .variation = {0.08f, 0.08f, 0.10f},
               .joint = {0.26f, 0.27f, 0.34f},
               .jointWidth = 0.016f,
               .grain = 0.22f,
               .foot = 0.35f,
               .topLine = 0.02f};
  look.floor = {.tiles = 3,
                .colour = {0.46f, 0.48f, 0.56f},
                .mottle = 0.20f,
                .grout = {0.24f, 0.25f, 0.30f},
                .groutWidth = 0.020f,
                .contact = 0.22f};
  look.cap = {.colour = {0.70f, 0.74f, 0.86f}, .mottle = 0.10f, .grout = {0.14f, 0.14f, 0.20f}, .groutWidth = 0.12f};
  look.lawn = {0.16f, 0.26f, 0.24f, 1};
  look.sky =
      sky({0.02f, 0.03f, 0.10f, 1}, {0.12f, 0.17f, 0.32f, 1}, {0.34f, 0.38f, 0.56f, 1}, {0.16f, 0.16f, 0.22f, 1});
  look.sunColour = {0.62f, 0.72f, 1.0f, 1};  // the moon
  look.sunIntensity = 0.60f;
  look.sunDegrees = {55.0f, 300.0f};
  look.lamps = {1.0f, 0.72f, 0.36f, 1.0f};
  return look;
}

// Joints and floor grout share nearly the same orange so that the glow reads as one material
// across walls and floor; change them together. They are plain surface colours here and add no
// light to the scene.
WorldLook volcanic() {
  WorldLook look;
  look.wall = {.rows = 3,
               .blocksPerRow = 2,
               .stone = {0.26f, 0.23f, 0.23f},
               .variation = {0.06f, 0.04f, 0.04f},
               .joint = {0.82f, 0.30f, 0.08f},  // lava in the joints
               .jointWidth = 0.014f,
               .grain = 0.30f,
               .grainPeriod = 8,
               .foot = 0.30f,
               .topLine = 0.0f};
  look.floor = {.tiles = 2,
                .colour = {0.34f, 0.30f, 0.29f},
                .mottle = 0.25f,
                .grout = {0.80f, 0.30f, 0.08f},
                .groutWidth = 0.012f,
                .contact = 0.22f};
  look.cap = {.colour = {0.46f, 0.41f, 0.39f}, .mottle = 0.15f, .grout = {0.40f, 0.13f, 0.05f}, .groutWidth = 0.12f};
  look.lawn = {0.22f, 0.17f, 0.16f, 1};
  look.sky =
      sky({0.18f, 0.06f, 0.07f, 1}, {0.70f, 0.36f, 0.20f, 1}, {0.50f, 0.40f, 0.40f, 1}, {0.42f, 0.22f, 0.14f, 1});
  look.sunColour = {1.0f, 0.66f, 0.42f, 1};
  look.sunIntensity = 0.90f;
  look.sunDegrees = {42.0f, 70.0f};
  return look;
}

}  // namespace

// The order of the list must match the enumerators of maze::World, since the value is used as the
// index; a world inserted in the middle shifts all later looks. A value past the end takes the
// last look: 9 becomes 4, volcanic. The table is built on the first call and lives until the
// program ends, so callers may keep the reference.
const WorldLook& worldLook(maze::World world) {
  static const std::array<WorldLook, maze::kWorldCount> kLooks = {garden(), sandstone(), ice(), night(), volcanic()};
  return kLooks[std::clamp(static_cast<size_t>(world), size_t{0}, kLooks.size() - 1)];
}

// Call once per scene: a repeated call overwrites the environment but adds a second sun, and the
// two would light the maze together. Without a renderer the environment is skipped and the sun is
// still created.
void lightWorld(platform::SceneObject& parent, const WorldLook& look) {
  platform::World& world = parent.world();
  if (platform::Renderer* renderer = platform::rendererOf(world)) renderer->environment() = look.sky;
  // The heading says where the sun stands, while the light needs the direction it shines in, hence
  // the half turn: heading 35 gives a yaw of 215.
  platform::SceneObject& sun = world.create("Sun", &parent);
  // Pitched down by the elevation, turned to shine from its heading.
  sun.setLocalRotation(platform::eulerDegrees(look.sunDegrees.x, look.sunDegrees.y + 180.0f, 0.0f));
  auto& light = sun.addComponent<platform::Light>(platform::LightType::Directional);
  light.color = look.sunColour;
  light.intensity = look.sunIntensity;
}

// Follows the diffuse formula, albedo · (ambient + sun · cosine), for a surface facing straight
// up. Fog and shadows are not part of it, and the lamps add nothing.
platform::Color litLawn(const WorldLook& look) {
  // For level ground the cosine between its normal and the sun equals the sine of the sun's
  // elevation, so the heading does not matter. Garden: sin(50°) · 0.85 is about 0.65.
  const float up = std::sin(look.sunDegrees.x * 3.14159265f / 180.0f) * look.sunIntensity;
  // Garden red: 0.38 · (0.52 + 1.0 · 0.65) is about 0.44. The cap matters for the ice lawn's blue:
  // 0.90 · (0.74 + 1.0 · 0.41) is about 1.04 and becomes 1.
  const auto channel = [&](float albedo, float sky, float sun) { return std::min(albedo * (sky + sun * up), 1.0f); };
  return {channel(look.lawn.r, look.sky.ambientSky.r, look.sunColour.r),
          channel(look.lawn.g, look.sky.ambientSky.g, look.sunColour.g),
          channel(look.lawn.b, look.sky.ambientSky.b, look.sunColour.b), 1};
}

}  // namespace mz::scenes
