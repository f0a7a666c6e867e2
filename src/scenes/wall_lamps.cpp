#include "scenes/wall_lamps.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "maze/maze_generator.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "scenes/effects.h"
#include "scenes/scene_resources.h"

namespace mz::scenes {
namespace {

using platform::MeshData;

constexpr int kFanSegments = 8;
constexpr float kHeadRadius = 0.12f;
constexpr float kHeadAlpha = 0.55f;   // over the pale cap a full glow would burn to white
constexpr float kHeadHeight = 0.32f;  // over the wall's top
constexpr float kHaloRadius = 1.0f;
constexpr float kHaloAlpha = 0.8f;
constexpr float kPoolRadius = 1.8f;  // on the floor: into the corridors round the corner
constexpr float kPoolAlpha = 0.55f;

// A flat disc facing up at height `y`, `alpha` at its centre fading to nothing at its rim.
void addGlowFan(MeshData& mesh, float y, float radius, float alpha) {
  const auto centre = static_cast<uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({{0.0f, y, 0.0f}, {0.0f, 1.0f, 0.0f}, {}, {1.0f, 1.0f, 1.0f, alpha}});
  for (int i = 0; i < kFanSegments; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / kFanSegments;
    mesh.vertices.push_back(
        {{radius * std::cos(a), y, radius * std::sin(a)}, {0.0f, 1.0f, 0.0f}, {}, {1.0f, 1.0f, 1.0f, 0.0f}});
  }
  for (uint32_t i = 0; i < kFanSegments; ++i) {
    mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + i, centre + 1 + (i + 1) % kFanSegments});
  }
}

// Corners (i, j) of the grid, i across x and j along z, that a standing wall touches. Cell (c, r)'s
// west wall stands at x = c·s, z = r·s along z; its south wall at x = (c + ½)·s, z = (r − ½)·s
// along x: corner (i, j) is at x = i·s, z = (j − ½)·s.
std::vector<uint8_t> walledCorners(const maze::MazeGenerator& generator, int columns, int rows, float s) {
  std::vector<uint8_t> walled(static_cast<size_t>((columns + 1) * (rows + 1)), 0);
  const auto mark = [&](float x, float z) {
    const int i = static_cast<int>(std::lround(x / s));
    const int j = static_cast<int>(std::lround(z / s + 0.5f));
    if (i >= 0 && i <= columns && j >= 0 && j <= rows) walled[static_cast<size_t>(j * (columns + 1) + i)] = 1;
  };
  for (const platform::ObjectRef& piece : generator.walls) {
    const platform::SceneObject* wall = piece.get();
    if (!wall) continue;
    const glm::vec3 at = wall->worldPosition();
    const float across = at.x / s;
    const bool alongZ = std::abs(across - std::round(across)) < 0.25f;
    const glm::vec3 half = alongZ ? glm::vec3(0.0f, 0.0f, 0.5f * s) : glm::vec3(0.5f * s, 0.0f, 0.0f);
    mark(at.x - half.x, at.z - half.z);
    mark(at.x + half.x, at.z + half.z);
  }
  return walled;
}

}  // namespace

MeshData wallLampMesh(float wallHeight, bool pool) {
  MeshData mesh = sparkMesh();
  for (platform::Vertex& v : mesh.vertices) {
    v.position = v.position * kHeadRadius + glm::vec3(0.0f, kHeadHeight, 0.0f);
    v.color.w = kHeadAlpha;
  }
  addGlowFan(mesh, kHeadHeight, kHaloRadius, kHaloAlpha);
  if (pool) addGlowFan(mesh, 0.03f - wallHeight, kPoolRadius, kPoolAlpha);
  return mesh;
}

void addWallLamps(const maze::MazeGenerator& generator, const WorldLook& look) {
  platform::SceneObject* maze = generator.Maze.get();
  if (look.lamps.a <= 0.0f || !maze || !platform::rendererOf(maze->world())) return;
  const float s = static_cast<float>(generator.sizeWall);
  const int columns = generator.xSize, rows = generator.ySize;
  if (columns < 1 || rows < 1 || s <= 0.0f) return;
  const std::vector<uint8_t> walled = walledCorners(generator, columns, rows, s);
  SceneRenderResources& resources = renderResourcesOn(*maze);
  const platform::MeshHandle inside = resources.mesh(wallLampMesh(s, true));
  const platform::MeshHandle onBoundary = resources.mesh(wallLampMesh(s, false));
  const platform::MaterialHandle glow = resources.material(glowMaterial(look.lamps));
  for (int j = 0; j <= rows; ++j) {
    for (int i = (j % 2); i <= columns; i += 2) {  // every other corner: each cell has two
      if (!walled[static_cast<size_t>(j * (columns + 1) + i)]) continue;
      platform::SceneObject& lamp = maze->world().create("WallLamp", maze);
      lamp.setWorldPosition({static_cast<float>(i) * s, 0.5f * s, (static_cast<float>(j) - 0.5f) * s});
      const bool boundary = i == 0 || j == 0 || i == columns || j == rows;
      auto& renderer = lamp.addComponent<platform::MeshRenderer>(boundary ? onBoundary : inside, glow);
      renderer.castShadows = false;
      renderer.receiveShadows = false;
    }
  }
}

}  // namespace mz::scenes
