#include "scenes/start_backdrop.h"

#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <string_view>

#include "platform/anim/animator.h"
#include "platform/anim/clip_factory.h"
#include "platform/core/transform.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "player/character_silhouette.h"
#include "scenes/character_figure.h"
#include "scenes/lawn.h"
#include "scenes/scene_resources.h"
#include "state/scene_names.h"

namespace mz::scenes {

namespace {

using platform::CameraPose;
using platform::Color;
using platform::MaterialHandle;
using platform::MeshData;
using platform::SceneObject;

// The diorama's maze, seen from above with the camera's side at the bottom: "--" and "|" are
// walls, the gap at the bottom left is the entrance and the one at the top right the exit.
constexpr std::array<std::string_view, 11> kMazePlan = {
    "+--+--+--+--+  +", "|     |        |", "+--+  +  +--+  +", "|     |  |     |",
    "+  +--+  +  +--+", "|  |     |     |", "+  +  +--+--+  +", "|     |     |  |",
    "+--+  +  +  +  +", "|        |  |  |", "+  +--+--+--+--+",
};
constexpr int kCells = 5;
constexpr float kCell = 2.2f;
constexpr float kWallHeight = 1.6f;
constexpr float kWallThickness = 0.3f;
constexpr float kLitLawnTiles = 3.0f;  // rows of lawn tiles round the maze
constexpr float kHalf = kCells * kCell * 0.5f;

constexpr Color kTrunk{0.45f, 0.31f, 0.20f, 1.0f};
constexpr Color kLeaves{0.27f, 0.58f, 0.32f, 1.0f};
constexpr Color kExitGold{1.0f, 0.80f, 0.30f, 1.0f};
constexpr Color kSunlight{1.0f, 0.94f, 0.82f, 1.0f};

struct Pose {
  glm::vec3 position;
  glm::vec3 target;
  CameraPose at(float time) const { return {time, position, platform::lookRotation(target - position)}; }
};

// The menu view, with the maze under the start panel's buttons; the level-selection view, low
// over the exit corner; and the start of the intro, high above.
constexpr Pose kMenuView{{0.0f, 6.2f, -15.5f}, {0.0f, 0.4f, 1.0f}};
constexpr Pose kLevelSelectionView{{7.0f, 3.6f, -8.5f}, {2.5f, 0.6f, 1.5f}};
constexpr Pose kIntroHigh{{0.0f, 36.0f, -20.0f}, {0.0f, 0.0f, 0.0f}};
constexpr Pose kIntroSwing{{-15.0f, 13.0f, -9.0f}, {0.0f, 0.0f, 0.0f}};
constexpr float kIntroFlightSeconds = 3.4f;  // starts 0.9 s into the scene, ends before the menu at 4.55 s
constexpr float kMenuFlightSeconds = 0.9f;

glm::mat4 box(const glm::vec3& centre, const glm::vec3& size) {
  return glm::scale(glm::translate(glm::mat4(1.0f), centre), size);
}

// Every wall of the plan as one mesh: the maze is one draw call.
MeshData mazeWalls() {
  const MeshData cube = platform::meshes::cube();
  MeshData walls;
  for (size_t line = 0; line < kMazePlan.size(); ++line) {
    const std::string_view row = kMazePlan[line];
    if (line % 2 == 0) {  // a row boundary: "--" between corners
      const float z = kHalf - static_cast<float>(line / 2) * kCell;
      for (int c = 0; c < kCells; ++c) {
        if (row[static_cast<size_t>(3 * c + 1)] != '-') continue;
        const float x = -kHalf + (static_cast<float>(c) + 0.5f) * kCell;
        walls.append(cube, box({x, kWallHeight * 0.5f, z}, {kCell + kWallThickness, kWallHeight, kWallThickness}));
      }
    } else {  // a row of cells: "|" between them
      const float z = kHalf - (static_cast<float>(line / 2) + 0.5f) * kCell;
      for (int c = 0; c <= kCells; ++c) {
        if (row[static_cast<size_t>(3 * c)] != '|') continue;
        const float x = -kHalf + static_cast<float>(c) * kCell;
        walls.append(cube, box({x, kWallHeight * 0.5f, z}, {kWallThickness, kWallHeight, kCell + kWallThickness}));
      }
    }
  }
  return walls;
}

// `shape` at every tree round the maze, lifted by `lift` and scaled by `size`, both per unit of
// the tree's own size (trunks and crowns are two meshes of two colours).
MeshData atTrees(const MeshData& shape, float lift, const glm::vec3& size) {
  constexpr std::array<glm::vec3, 7> kTrees = {{{-9.0f, 0.0f, 4.0f},
                                                {-8.0f, 0.0f, -3.5f},
                                                {8.5f, 0.0f, 5.5f},
                                                {9.5f, 0.0f, -1.0f},
                                                {-3.0f, 0.0f, 10.0f},
                                                {4.0f, 0.0f, 11.0f},
                                                {12.0f, 0.0f, 9.0f}}};
  MeshData mesh;
  for (size_t i = 0; i < kTrees.size(); ++i) {
    const float scale = 1.0f + 0.25f * static_cast<float>(i % 3);
    mesh.append(shape, box(kTrees[i] + glm::vec3(0.0f, lift * scale, 0.0f), size * scale));
  }
  return mesh;
}

MaterialHandle plain(SceneRenderResources& resources, Color color) {
  platform::MaterialDesc desc;
  desc.color = color;
  return resources.material(desc);
}

// World-space textures, so the bricks and tiles keep their size on every box.
MaterialHandle textured(SceneRenderResources& resources, platform::Renderer& renderer, platform::BuiltinTexture texture,
                        float tile) {
  platform::MaterialDesc desc;
  desc.texture = renderer.builtinTexture(texture);
  desc.uvMode = platform::UvMode::World;
  desc.textureScale = {1.0f / tile, 1.0f / tile};
  return resources.material(desc);
}

void addMesh(SceneObject& parent, const char* name, SceneRenderResources& resources, MeshData data,
             MaterialHandle material, bool castShadows = true) {
  SceneObject& object = parent.world().create(name, &parent);
  object.addComponent<platform::MeshRenderer>(resources.mesh(std::move(data)), material).castShadows = castShadows;
}

void buildGround(SceneObject& root, SceneRenderResources& resources, platform::Renderer& renderer) {
  const MeshData cube = platform::meshes::cube();
  // A tile a cell, and tiles on the lawn round the maze as far as the character's light reaches:
  // below High, point lights are summed at the tiles' corners.
  const float tile = (kCells * kCell + kWallThickness) / static_cast<float>(kCells);
  const float maze = tile * static_cast<float>(kCells);
  addTiledLawn(root, resources, {0.0f, -0.1f, 0.0f}, 120.0f, {maze + 2.0f * kLitLawnTiles * tile, tile, maze});
  MeshData floor;
  for (int x = 0; x < kCells; ++x) {
    for (int z = 0; z < kCells; ++z) {
      const glm::vec2 centre = (glm::vec2(x, z) + 0.5f) * tile - 0.5f * tile * static_cast<float>(kCells);
      floor.append(cube, box({centre.x, -0.05f, centre.y}, {tile, 0.12f, tile}));
    }
  }
  addMesh(root, "MazeFloor", resources, std::move(floor),
          textured(resources, renderer, platform::BuiltinTexture::Floor, kCell * 0.5f), false);
  addMesh(root, "MazeWalls", resources, mazeWalls(),
          textured(resources, renderer, platform::BuiltinTexture::Wall, kWallHeight));
  addMesh(root, "TreeTrunks", resources, atTrees(platform::meshes::cylinder(10), 0.6f, {0.35f, 0.6f, 0.35f}),
          plain(resources, kTrunk));
  addMesh(root, "TreeCrowns", resources, atTrees(platform::meshes::sphere(12, 8), 2.2f, glm::vec3(2.2f)),
          plain(resources, kLeaves));
}

// A glowing orb hovering over the exit cell, lighting the walls round it.
void buildExitMarker(SceneObject& root, SceneRenderResources& resources) {
  platform::World& world = root.world();
  SceneObject& marker = world.create("ExitMarker", &root);
  marker.setLocalPosition({kHalf - kCell * 0.5f, 2.0f, kHalf - kCell * 0.5f});
  platform::MaterialDesc glow;
  glow.color = kExitGold;
  glow.emission = {kExitGold.r, kExitGold.g, kExitGold.b, 1.5f};
  MeshData orb;
  orb.append(platform::meshes::sphere(16, 12), box(glm::vec3(0.0f), glm::vec3(0.6f)));
  addMesh(marker, "ExitOrb", resources, std::move(orb), resources.material(glow), false);
  auto& light = marker.addComponent<platform::Light>(platform::LightType::Point);
  light.color = kExitGold;
  light.intensity = 2.0f;
  light.range = 6.0f;
  light.castShadows = false;
  platform::HoverStyle hover;
  hover.period = 2.4f;
  hover.lift = 0.25f;
  marker.addComponent<platform::Animator>().addState("Hover", platform::hoverClip(hover));
  marker.getComponent<platform::Animator>()->setDefaultState("Hover");
}

// The character waits beside the entrance, turned towards the camera.
void buildCharacter(SceneObject& root) {
  SceneObject& character = root.world().create("StartSceneCharacter", &root);
  character.setLocalPosition({-kHalf - 1.6f, 0.0f, -kHalf + 0.6f});
  character.setLocalRotation(platform::eulerDegrees(0.0f, 150.0f, 0.0f));
  dressFromSavedState(character, buildCharacterFigure(character));
}

void buildSun(platform::World& world) {
  SceneObject& sun = world.create("Sun");
  sun.setLocalRotation(platform::eulerDegrees(48.0f, 30.0f, 0.0f));
  auto& light = sun.addComponent<platform::Light>(platform::LightType::Directional);
  light.color = kSunlight;
  light.intensity = 0.95f;
}

SceneObject& buildCamera(platform::World& world) {
  SceneObject& camera = world.create("MainCamera");
  camera.setTag(std::string(platform::Camera::kMainCameraTag));
  camera.setLocalPosition(kLevelSelectionView.position);
  camera.setLocalRotation(kLevelSelectionView.at(0.0f).rotation);
  auto& lens = camera.addComponent<platform::Camera>();
  lens.fieldOfView = 50.0f;
  lens.cullingMask = ~player::kSilhouetteLayer;  // the figure's see-through twin is for levels

  auto& animator = camera.addComponent<platform::Animator>();
  const std::array<CameraPose, 3> intro = {kIntroHigh.at(0.0f), kIntroSwing.at(kIntroFlightSeconds * 0.5f),
                                           kMenuView.at(kIntroFlightSeconds)};
  const std::array<CameraPose, 2> toLevels = {kMenuView.at(0.0f), kLevelSelectionView.at(kMenuFlightSeconds)};
  const std::array<CameraPose, 2> back = {kLevelSelectionView.at(0.0f), kMenuView.at(kMenuFlightSeconds)};
  animator.addState(std::string(state::kMainCameraStartSceneAnim), platform::cameraFlightClip(intro));
  animator.addState(std::string(state::kMainCameraLevelSelectionAnim), platform::cameraFlightClip(toLevels));
  animator.addState(std::string(state::kMainCameraLevelToBackAnim), platform::cameraFlightClip(back));
  animator.setEnabled(false);
  return camera;
}

}  // namespace

SceneObject& buildStartBackdrop(platform::Engine& engine) {
  platform::World& world = engine.world();
  platform::Renderer& renderer = engine.renderer();
  platform::Environment& sky = renderer.environment();
  sky = platform::Environment{};
  sky.fogStart = 30.0f;
  sky.fogEnd = 110.0f;

  SceneObject& root = world.create("StartBackdrop");
  SceneRenderResources& resources = renderResourcesOn(root);
  buildGround(root, resources, renderer);
  buildExitMarker(root, resources);
  buildCharacter(root);
  buildSun(world);
  return buildCamera(world);
}

}  // namespace mz::scenes
