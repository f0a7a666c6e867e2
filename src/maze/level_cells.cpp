#include "maze/level_cells.h"

#include <algorithm>
#include <deque>

#include "maze/level_settings.h"
#include "maze/maze_generator.h"

namespace mz::maze {

int startCell(const LevelSettings& /*level*/) { return 0; }

int exitCell(const LevelSettings& level) { return level.xSize * level.ySize - 1; }

glm::vec3 cellFloorCentre(const LevelSettings& level, int cell) {
  // MazeGenerator puts cell (column c, row r) at x = (c + 1/2) s, z = r s, with its floor s/2 below
  // the walls' centre at y = 0.
  const auto s = static_cast<float>(level.sizeWall);
  const int columns = std::max(level.xSize, 1);
  const int c = cell % columns;
  const int r = cell / columns;
  return {(static_cast<float>(c) + 0.5f) * s, -0.5f * s, static_cast<float>(r) * s};
}

std::vector<int> shortestRoute(const MazeGenerator& maze, int from, int to) {
  const int count = maze.cellCount();
  if (from < 0 || from >= count || to < 0 || to >= count) return {};
  std::vector<int> cameFrom(static_cast<size_t>(count), -1);
  cameFrom[static_cast<size_t>(from)] = from;
  std::deque<int> frontier{from};
  const int columns = maze.xSize;
  while (!frontier.empty() && cameFrom[static_cast<size_t>(to)] < 0) {
    const int cell = frontier.front();
    frontier.pop_front();
    for (const int next : {cell + 1, cell - 1, cell + columns, cell - columns}) {
      if (next < 0 || next >= count || cameFrom[static_cast<size_t>(next)] >= 0) continue;
      if (!maze.isOpen(cell, next)) continue;
      cameFrom[static_cast<size_t>(next)] = cell;
      frontier.push_back(next);
    }
  }
  if (cameFrom[static_cast<size_t>(to)] < 0) return {};
  std::vector<int> route{to};
  while (route.back() != from) route.push_back(cameFrom[static_cast<size_t>(route.back())]);
  std::reverse(route.begin(), route.end());
  return route;
}

}  // namespace mz::maze
