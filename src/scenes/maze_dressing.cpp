#include "scenes/maze_dressing.h"

#include <algorithm>
#include <vector>

#include "maze/maze_generator.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/static_batcher.h"
#include "scenes/lawn.h"
#include "scenes/scene_resources.h"

namespace mz::scenes {

namespace {

constexpr platform::Color kWallTint{0.96f, 0.93f, 0.88f, 1.0f};
constexpr platform::Color kFloorTint{0.86f, 0.89f, 0.84f, 1.0f};
// Floor tiles per cell side.
constexpr float kFloorTilesPerCell = 2.0f;
// The floor's slab below its surface, as a fraction of the cell: thick enough that no step of a
// falling body passes through it.
constexpr float kFloorSlab = 0.25f;
// A dark coping along each wall's top, this many times the wall's thickness: from above (the hint
// view, the mini-map) the walls would otherwise be hairlines on the floor.
constexpr float kCopingWidth = 2.5f;
constexpr platform::Color kCopingTint{0.30f, 0.26f, 0.22f, 1.0f};

platform::MaterialDesc textured(platform::BuiltinTexture texture, platform::Color tint, float repeats,
                                const platform::Renderer& renderer) {
  platform::MaterialDesc desc;
  desc.color = tint;
  desc.texture = renderer.builtinTexture(texture);
  desc.textureScale = {repeats, repeats};
  return desc;
}

// On the wall's unit cube, whose scale the generator sets: the quad faces up just over its top.
void addCoping(platform::SceneObject& wall, const platform::Renderer& renderer, SceneRenderResources& resources) {
  platform::SceneObject& coping = wall.world().create("Coping", &wall);
  coping.setLocalPosition({0.0f, 0.501f, 0.0f});
  coping.setLocalRotation(platform::eulerDegrees(90.0f, 0.0f, 0.0f));
  coping.setLocalScale({kCopingWidth, 1.0f, 1.0f});
  platform::MaterialDesc desc;
  desc.color = kCopingTint;
  auto& quad = coping.addComponent<platform::MeshRenderer>(renderer.builtinMesh(platform::BuiltinMesh::Quad),
                                                           resources.material(desc));
  quad.castShadows = false;
}

}  // namespace

void dressMazeTemplates(platform::SceneObject& wall, platform::SceneObject& floor, platform::SceneObject& owner) {
  wall.addComponent<platform::BoxCollider>();
  auto& slab = floor.addComponent<platform::BoxCollider>();
  slab.setSize({1.0f, 1.0f, kFloorSlab});
  slab.setCenter({0.0f, 0.0f, kFloorSlab * 0.5f});  // local +z points down once the tile lies flat

  const platform::Renderer* renderer = platform::rendererOf(owner.world());
  if (!renderer) return;
  SceneRenderResources& resources = renderResourcesOn(owner);
  // One stone tile over each wall face: its darkening runs down to the floor.
  wall.addComponent<platform::MeshRenderer>(
      renderer->builtinMesh(platform::BuiltinMesh::Cube),
      resources.material(textured(platform::BuiltinTexture::Wall, kWallTint, 1.0f, *renderer)));
  floor.addComponent<platform::MeshRenderer>(
      renderer->builtinMesh(platform::BuiltinMesh::Quad),
      resources.material(textured(platform::BuiltinTexture::Floor, kFloorTint, kFloorTilesPerCell, *renderer)));
  addCoping(wall, *renderer, resources);
}

void MazeBake::onStart() {
  if (const maze::MazeGenerator* carved = generator.get()) {
    bakeCarvedMaze(*carved);
    addLawnAround(*carved);
  }
  setEnabled(false);  // nothing to do per frame
}

void addLawnAround(const maze::MazeGenerator& generator) {
  platform::SceneObject* level = generator.object().parent();  // "Level": the generator itself moves
  if (!level || !platform::rendererOf(level->world())) return;
  const float s = static_cast<float>(generator.sizeWall);
  const float width = static_cast<float>(generator.xSize) * s;
  const float depth = static_cast<float>(generator.ySize) * s;
  // Cell (c, r) spans x from c·s and z from r·s − s/2; the tiles' tops lie at −s/2.
  const glm::vec3 centre{width * 0.5f, -s * 0.5f - 0.02f, depth * 0.5f - s * 0.5f};
  constexpr float kHorizon = 400.0f;
  // The floor tiles cover the maze's own ground, which is most of what the player looks at.
  addLawn(*level, renderResourcesOn(*level), centre, std::max(width, depth) + kHorizon, {width, depth});
}

void bakeCarvedMaze(const maze::MazeGenerator& generator) {
  std::vector<platform::SceneObject*> roots;
  for (const platform::ObjectRef& part : {generator.Maze, generator.Floor}) {
    if (platform::SceneObject* root = part.get()) roots.push_back(root);
  }
  if (roots.empty()) return;
  if (platform::PhysicsWorld* physics = platform::physicsOf(roots.front()->world()))
    physics->bakeStaticColliders(roots);
  for (platform::SceneObject* root : roots) platform::StaticBatcher::bake(*root);
}

}  // namespace mz::scenes
