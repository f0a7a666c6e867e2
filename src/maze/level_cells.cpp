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

glm::vec3 facingDirection(Facing facing) {
  switch (facing) {
    case Facing::North:
      return {0.0f, 0.0f, 1.0f};
    case Facing::South:
      return {0.0f, 0.0f, -1.0f};
    case Facing::East:
      return {1.0f, 0.0f, 0.0f};
    case Facing::West:
      return {-1.0f, 0.0f, 0.0f};
  }
  return {0.0f, 0.0f, 1.0f};
}

std::vector<std::pair<int, int>> portalDoorways(const LevelSettings& level) {
  std::vector<std::pair<int, int>> doorways;
  for (const PortalPair& portal : level.portals) {
    const int front = neighbourCell(level, portal.from, portal.facing);
    const int behind = neighbourCell(level, portal.to, opposite(portal.facing));
    if (front >= 0) doorways.emplace_back(portal.from, front);
    if (behind >= 0) doorways.emplace_back(portal.to, behind);
  }
  return doorways;
}

const PortalPair* portalStep(std::span<const PortalPair> portals, const MazeGenerator& maze, int before, int after) {
  if (maze.isOpen(before, after)) return nullptr;  // an ordinary step
  for (const PortalPair& portal : portals) {
    const int front = neighbourCell(maze.xSize, maze.ySize, portal.from, portal.facing);
    if (portal.to == after && (before == front || before == portal.from)) return &portal;
  }
  return nullptr;
}

namespace {

// A portal's plane cuts its cell in two: walking between its cell and its front cell crosses the
// plane, which from the front is the passage and from behind a passage too (the volume only asks
// which side the character is on). So either way is a step to the receiving cell.
bool crossesPortalPlane(std::span<const PortalPair> portals, const MazeGenerator& maze, int a, int b) {
  return std::any_of(portals.begin(), portals.end(), [&](const PortalPair& portal) {
    const int front = neighbourCell(maze.xSize, maze.ySize, portal.from, portal.facing);
    return (a == portal.from && b == front) || (b == portal.from && a == front);
  });
}

std::vector<int> routeThrough(const MazeGenerator& maze, int from, int to, std::span<const PortalPair> portals) {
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
      if (!maze.isOpen(cell, next) || crossesPortalPlane(portals, maze, cell, next)) continue;
      cameFrom[static_cast<size_t>(next)] = cell;
      frontier.push_back(next);
    }
    for (const PortalPair& portal : portals) {
      const int front = neighbourCell(maze.xSize, maze.ySize, portal.from, portal.facing);
      const auto arrival = static_cast<size_t>(portal.to);
      if ((cell != front && cell != portal.from) || portal.to >= count || cameFrom[arrival] >= 0 ||
          !maze.isOpen(front, portal.from)) {
        continue;
      }
      cameFrom[arrival] = cell;
      frontier.push_back(portal.to);
    }
  }
  if (cameFrom[static_cast<size_t>(to)] < 0) return {};
  std::vector<int> route{to};
  while (route.back() != from) route.push_back(cameFrom[static_cast<size_t>(route.back())]);
  std::reverse(route.begin(), route.end());
  return route;
}

}  // namespace

// While a portal stands it may cut the target off (a perfect maze has one way between two cells);
// then the way over the maze alone, through the plane: the passage uses the portal up and the way
// opens.
std::vector<int> shortestRoute(const MazeGenerator& maze, int from, int to, std::span<const PortalPair> portals) {
  std::vector<int> route = routeThrough(maze, from, to, portals);
  return route.empty() && !portals.empty() ? routeThrough(maze, from, to, {}) : route;
}

}  // namespace mz::maze
