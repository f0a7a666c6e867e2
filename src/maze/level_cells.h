// Where a level's start and exit are: in opposite corners of the generator's grid (cell index =
// row × xSize + column), and where a cell's floor stands in the world, as MazeGenerator lays it.
#pragma once

#include <glm/vec3.hpp>
#include <span>
#include <utility>
#include <vector>

#include "maze/level_settings.h"

namespace mz::maze {

class MazeGenerator;

int startCell(const LevelSettings& level);  // the first cell
int exitCell(const LevelSettings& level);   // the last cell, across the maze from the first

// The centre of cell `cell`'s floor (the maze's origin is the world origin).
glm::vec3 cellFloorCentre(const LevelSettings& level, int cell);

// A unit step in the world towards `facing` (north +z, east +x).
glm::vec3 facingDirection(Facing facing);

// The neighbouring cells each portal's corridor opens: the way into `from` through its front and
// the way out of `to` behind it. The placements are checked when the level file is read.
std::vector<std::pair<int, int>> portalDoorways(const LevelSettings& level);

// The cells of a shortest route from `from` to `to` through open walls, both ends included; empty
// when there is none (or either cell is outside the maze). A portal is a step from the cell its
// front faces straight to its receiving cell: such a step joins two cells that need not touch.
// Walking from behind a portal over its plane towards its front cell is a step to its receiving
// cell too; no route walks between those two cells. When standing portals cut `to` off, the route
// over the maze alone.
std::vector<int> shortestRoute(const MazeGenerator& maze, int from, int to, std::span<const PortalPair> portals = {});

// The portal whose front cell or own cell is `before` and whose receiving cell is `after`, or null.
const PortalPair* portalStep(std::span<const PortalPair> portals, const MazeGenerator& maze, int before, int after);

}  // namespace mz::maze
