// Where a level's start and exit are: in opposite corners of the generator's grid (cell index =
// row × xSize + column), and where a cell's floor stands in the world, as MazeGenerator lays it.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace mz::maze {

struct LevelSettings;
class MazeGenerator;

int startCell(const LevelSettings& level);  // the first cell
int exitCell(const LevelSettings& level);   // the last cell, across the maze from the first

// The centre of cell `cell`'s floor (the maze's origin is the world origin).
glm::vec3 cellFloorCentre(const LevelSettings& level, int cell);

// The cells of a shortest route from `from` to `to` through open walls, both ends included; empty
// when there is none (or either cell is outside the maze).
std::vector<int> shortestRoute(const MazeGenerator& maze, int from, int to);

}  // namespace mz::maze
