/*
 * Builds a small, reproducible maze scene from the renderer's built-in cube and textures. The
 * floor and walls hang under one root, while the sun and camera stand on their own, all created
 * between beginBuild and endBuild. Both materials are made anew on each call, and their handles go
 * back to the caller in the result.
 */
#include "platform/render/sample_scene.h"

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"

namespace mz::platform {

MaterialHandle createWallMaterial(Renderer& renderer, float wallHeight) {
  MaterialDesc wall;
  wall.texture = renderer.builtinTexture(BuiltinTexture::Wall);
  wall.uvMode = UvMode::World;
  // World-space mapping multiplies position by this scale, so a height of 3 gives 1/3 and one
  // repeat every 3 units. The height must not be zero.
  wall.textureScale = {1.0f / wallHeight, 1.0f / wallHeight};  // one texture tile spans the height
  return renderer.createMaterial(wall);
}

MaterialHandle createFloorMaterial(Renderer& renderer, float tileSize) {
  MaterialDesc floor;
  floor.texture = renderer.builtinTexture(BuiltinTexture::Floor);
  floor.uvMode = UvMode::World;
  floor.textureScale = {1.0f / tileSize, 1.0f / tileSize};
  return renderer.createMaterial(floor);
}

SampleMaze buildSampleMaze(World& world, Renderer& renderer, const SampleMazeOptions& options) {
  SampleMaze maze;
  const int n = options.cells;
  const float cell = options.cellSize, height = options.wallHeight, thick = options.wallThickness;
  const float size = static_cast<float>(n) * cell;
  maze.wallMaterial = createWallMaterial(renderer, height);
  // Two floor tiles span a cell each way: cells of 4 give tiles of 2.
  maze.floorMaterial = createFloorMaterial(renderer, cell * 0.5f);
  const MeshHandle cube = renderer.builtinMesh(BuiltinMesh::Cube);

  world.beginBuild();
  maze.root = &world.create("Maze");
  SceneObject& floor = world.create("Floor", maze.root);
  floor.setLocalPosition({size * 0.5f, -0.05f, size * 0.5f});
  floor.setLocalScale({size + thick, 0.1f, size + thick});
  floor.addComponent<MeshRenderer>(cube, maze.floorMaterial).castShadows = false;

  const auto addWall = [&](float x, float z, bool alongX) {
    SceneObject& wall = world.create("Wall", maze.root);
    wall.setLocalPosition({x, height * 0.5f, z});
    // The extra thickness makes walls overlap where they meet. With cells of 4 and a thickness of
    // 0.4, a wall is 4.4 long and reaches 0.2 past each cell corner, which closes the joint.
    wall.setLocalScale(alongX ? glm::vec3(cell + thick, height, thick) : glm::vec3(thick, height, cell + thick));
    wall.addComponent<MeshRenderer>(cube, maze.wallMaterial);
    ++maze.wallCount;
  };
  // Binary tree: every cell opens towards +z or +x, so the walls left form a perfect maze.
  uint32_t state = options.seed * 2654435761u + 1u;
  for (int z = 0; z < n; ++z) {
    for (int x = 0; x < n; ++x) {
      // Stepped once per cell, even where the border leaves no choice, so a seed and size give the
      // same maze each time. Bit 16 decides because the lowest bit of such a generator merely
      // alternates.
      state = state * 1664525u + 1013904223u;
      const bool canNorth = z + 1 < n, canEast = x + 1 < n;
      const bool openNorth = canNorth && (!canEast || (state >> 16) & 1u);
      const float cx = (static_cast<float>(x) + 0.5f) * cell, cz = (static_cast<float>(z) + 0.5f) * cell;
      // A cell gets the wall on the side it did not open; the far corner can open neither way and
      // gets both. With the outer sides below, n cells per side make n² + 1 + 2n walls: 961 for
      // 30.
      if (!openNorth) addWall(cx, cz + cell * 0.5f, true);
      if (openNorth || !canEast) addWall(cx + cell * 0.5f, cz, false);
    }
  }
  for (int i = 0; i < n; ++i) {  // the outer south and west sides
    addWall((static_cast<float>(i) + 0.5f) * cell, 0.0f, true);
    addWall(0.0f, (static_cast<float>(i) + 0.5f) * cell, false);
  }

  maze.sun = &world.create("Sun");
  maze.sun->setLocalRotation(eulerDegrees(50.0f, 60.0f, 0.0f));
  Light& sun = maze.sun->addComponent<Light>(LightType::Directional);
  sun.color = {1.0f, 0.95f, 0.85f, 1};
  sun.intensity = 0.85f;

  maze.camera = &world.create("Main Camera");
  maze.camera->setTag(std::string(Camera::kMainCameraTag));
  maze.camera->setLocalPosition({cell * 0.5f, 5.0f, -cell * 0.5f});
  // Reads the position back, so it must be set first. With the defaults the camera stands at (2,
  // 5, -2), outside the south side, and aims at (60, 0, 48).
  maze.camera->setLocalRotation(lookRotation(glm::vec3(size * 0.5f, 0.0f, size * 0.4f) - maze.camera->localPosition()));
  maze.camera->addComponent<Camera>();
  world.endBuild();
  return maze;
}

}  // namespace mz::platform
