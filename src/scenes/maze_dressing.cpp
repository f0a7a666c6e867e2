#include "scenes/maze_dressing.h"

#include <algorithm>
#include <vector>

#include "maze/maze_generator.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/mesh_data.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/procedural_textures.h"
#include "platform/render/renderer.h"
#include "platform/render/static_batcher.h"
#include "scenes/lawn.h"
#include "scenes/scene_resources.h"
#include "scenes/wall_lamps.h"

namespace mz::scenes {

namespace {

// Texels per side of a world's wall, floor and cap textures: made at each level's build.
constexpr int kTextureSize = 128;
// The floor's slab below its surface, as a fraction of the cell: thick enough that no step of a
// falling body passes through it.
constexpr float kFloorSlab = 0.25f;
// The walls are drawn this many times thicker than they collide: the character's own width keeps
// it further off, and a wall seen end on, or from above, reads as a wall, not a hairline.
constexpr float kDrawnThickness = 5.0f;
// The cap over a wall's top juts out a little, so that its rim shows from any side.
constexpr float kCapWidth = kDrawnThickness * 1.2f;
// A floor tile's squares a side: below High point lights are summed at their corners, and the
// character's glow would all but fall between the corners of a whole cell.
constexpr int kFloorTileDivisions = 2;

platform::MaterialDesc textured(platform::TextureHandle texture) {
  platform::MaterialDesc desc;
  desc.texture = texture;
  return desc;
}

// On the wall's unit cube, whose scale the generator sets: the quad faces up just over its top.
void addCap(platform::SceneObject& wall, const platform::Renderer& renderer, SceneRenderResources& resources,
            const WorldLook& look) {
  platform::SceneObject& cap = wall.world().create("Coping", &wall);
  cap.setLocalPosition({0.0f, 0.502f, 0.0f});
  cap.setLocalRotation(platform::eulerDegrees(90.0f, 0.0f, 0.0f));
  cap.setLocalScale({kCapWidth, 1.0f, 1.0f});
  const platform::MaterialDesc desc =
      textured(resources.texture(kTextureSize / 2, platform::makeFloorTexture(kTextureSize / 2, look.cap)));
  auto& quad = cap.addComponent<platform::MeshRenderer>(renderer.builtinMesh(platform::BuiltinMesh::Quad),
                                                        resources.material(desc));
  quad.castShadows = false;
}

void addWallFaces(platform::SceneObject& wall, const platform::Renderer& renderer, SceneRenderResources& resources,
                  const WorldLook& look) {
  platform::SceneObject& faces = wall.world().create("WallFaces", &wall);
  faces.setLocalScale({kDrawnThickness, 1.0f, 1.0f});
  // One texture over each wall face: its darkening runs down to the floor.
  const platform::MaterialDesc desc =
      textured(resources.texture(kTextureSize, platform::makeWallTexture(kTextureSize, look.wall)));
  faces.addComponent<platform::MeshRenderer>(renderer.builtinMesh(platform::BuiltinMesh::Cube),
                                             resources.material(desc));
}

platform::SceneObject& createLook(const char* name, platform::SceneObject& owner) {
  platform::SceneObject& look = owner.world().create(name, &owner);
  look.setActive(false);  // drawn only through the bake
  return look;
}

}  // namespace

MazeLooks dressMazeTemplates(platform::SceneObject& wall, platform::SceneObject& floor, platform::SceneObject& owner,
                             const WorldLook& look) {
  wall.addComponent<platform::BoxCollider>();
  auto& slab = floor.addComponent<platform::BoxCollider>();
  slab.setSize({1.0f, 1.0f, kFloorSlab});
  slab.setCenter({0.0f, 0.0f, kFloorSlab * 0.5f});  // local +z points down once the tile lies flat

  const platform::Renderer* renderer = platform::rendererOf(owner.world());
  if (!renderer) return {};
  SceneRenderResources& resources = renderResourcesOn(owner);
  platform::SceneObject& wallLook = createLook("WallLook", owner);
  addWallFaces(wallLook, *renderer, resources, look);
  platform::SceneObject& floorLook = createLook("FloorLook", owner);
  // One texture a cell, darkened along its border where the walls stand.
  floorLook.addComponent<platform::MeshRenderer>(
      resources.mesh(platform::meshes::quad(kFloorTileDivisions)),
      resources.material(
          textured(resources.texture(kTextureSize, platform::makeFloorTexture(kTextureSize, look.floor)))));
  addCap(wallLook, *renderer, resources, look);
  return {wallLook.ref(), floorLook.ref()};
}

void MazeBake::onStart() {
  if (const maze::MazeGenerator* carved = generator.get()) {
    addWallLamps(*carved, worldLook(world));
    bakeCarvedMaze(*carved, looks);
    addLawnAround(*carved, worldLook(world));
  }
  setEnabled(false);  // nothing to do per frame
}

void MazeBake::onDestroyed() {
  if (platform::Renderer* renderer = platform::rendererOf(object().world())) renderer->environment().ground = {};
}

void addLawnAround(const maze::MazeGenerator& generator, const WorldLook& look) {
  platform::SceneObject* level = generator.object().parent();  // "Level": the generator itself moves
  if (!level || !platform::rendererOf(level->world())) return;
  const float s = static_cast<float>(generator.sizeWall);
  const float width = static_cast<float>(generator.xSize) * s;
  const float depth = static_cast<float>(generator.ySize) * s;
  // Cell (c, r) spans x from c·s and z from r·s − s/2; the tiles' tops lie at −s/2.
  const glm::vec3 centre{width * 0.5f, -s * 0.5f - 0.02f, depth * 0.5f - s * 0.5f};
  // Past the fog's end seen from the maze's edge: beyond it the lawn would be all fog colour,
  // which the sky below the horizon already is.
  const float beyond = 2.0f * (look.sky.fogEnd + s);
  // The floor tiles cover the maze's own ground, which is most of what the player looks at.
  const float side = std::max(width, depth) + beyond;
  addLawn(*level, renderResourcesOn(*level), centre, side, {width, depth}, litLawn(look));
  const glm::vec2 middle(centre.x, centre.z);
  platform::rendererOf(level->world())->environment().ground = {centre.y, middle - side * 0.5f, middle + side * 0.5f};
}

namespace {

// A part of the maze as the bake draws it: a look at each of its pieces that still stand.
struct DrawnPart {
  const std::vector<platform::ObjectRef>& pieces;
  const platform::ObjectRef& look;
};

void appendPart(const DrawnPart& part, std::vector<platform::StaticBatchItem>& items) {
  if (!part.look) return;
  std::vector<platform::SceneObject*> standing;
  standing.reserve(part.pieces.size());
  for (const platform::ObjectRef& piece : part.pieces) {
    if (platform::SceneObject* object = piece.get()) standing.push_back(object);
  }
  platform::StaticBatcher::appendCopies(*part.look.get(), standing, items);
}

}  // namespace

void bakeCarvedMaze(const maze::MazeGenerator& generator, const MazeLooks& looks) {
  std::vector<platform::SceneObject*> roots;
  for (const platform::ObjectRef& part : {generator.Maze, generator.Floor}) {
    if (platform::SceneObject* root = part.get()) roots.push_back(root);
  }
  if (roots.empty()) return;
  if (platform::PhysicsWorld* physics = platform::physicsOf(roots.front()->world()))
    physics->bakeStaticColliders(roots);
  const struct {
    const platform::ObjectRef& root;
    DrawnPart drawn;
  } parts[] = {{generator.Maze, {generator.walls, looks.wall}}, {generator.Floor, {generator.floors, looks.floor}}};
  std::vector<platform::StaticBatchItem> items;
  for (const auto& [root, drawn] : parts) {
    if (!root) continue;
    items.clear();
    appendPart(drawn, items);
    // With whatever else stands under the container with a renderer of its own (the night's lamps).
    platform::StaticBatcher::bake(*root.get(), items);
  }
}

std::vector<platform::StaticBatchItem> carvedMazeItems(const maze::MazeGenerator& generator, const MazeLooks& looks) {
  std::vector<platform::StaticBatchItem> items;
  appendPart({generator.walls, looks.wall}, items);
  appendPart({generator.floors, looks.floor}, items);
  return items;
}

}  // namespace mz::scenes
