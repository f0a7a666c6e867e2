// A sample scene shared by the render tests and benchmarks: a sunlit square maze of wall boxes
// on a tiled floor, carved by a seeded binary-tree walk, with a camera looking into it.
#pragma once

#include <cstdint>

#include "platform/render/handles.h"

namespace mz::platform {

class Renderer;
class SceneObject;
class World;

struct SampleMazeOptions {
  int cells = 30;         // per side
  float cellSize = 4.0f;  // metres
  float wallHeight = 3.0f;
  float wallThickness = 0.4f;
  uint32_t seed = 1;
};

struct SampleMaze {
  SceneObject* root = nullptr;    // the walls and the floor
  SceneObject* camera = nullptr;  // tagged "MainCamera", above the first cell looking across
  SceneObject* sun = nullptr;
  MaterialHandle wallMaterial, floorMaterial;
  int wallCount = 0;
};

// Builds the maze in `world` with meshes and materials from `renderer`. Nothing is baked.
SampleMaze buildSampleMaze(World& world, Renderer& renderer, const SampleMazeOptions& options = {});
// The wall and floor materials of the game's look (world-space bricks and tiles).
MaterialHandle createWallMaterial(Renderer& renderer, float wallHeight);
MaterialHandle createFloorMaterial(Renderer& renderer, float tileSize);

}  // namespace mz::platform
