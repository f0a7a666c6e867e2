// Builds a level's maze at scene start: a grid of wall pieces and floor tiles instanced from two
// templates, then carved by a randomised walk so that every cell reaches every other.
#pragma once

#include <glm/vec3.hpp>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class Random;
}

namespace mz::maze {

// One grid cell. Neighbours share wall pieces: `east` of cell k is `west` of cell k + 1, and
// `north` of cell k is `south` of cell k + xSize. Cells refer to each other by index.
struct Cell {
  bool isVisited = false;
  platform::ObjectRef north;  // +z side
  platform::ObjectRef south;  // -z side
  platform::ObjectRef east;   // +x side
  platform::ObjectRef west;   // -x side
  platform::ObjectRef floor;
  int current = 0;  // own index in `cells`
};

class MazeGenerator : public platform::ComponentOf<MazeGenerator> {
 public:
  static constexpr std::string_view kTypeName = "MazeGenerator";

  // Settings, set by the scene builder.
  int xSize = 10;             // cells along world x (columns), at least 2
  int ySize = 10;             // cells along world z (rows), at least 1
  int sizeWall = 4;           // cell edge in world units; also the wall height
  platform::ObjectRef wall;   // template: a unit cube
  platform::ObjectRef floor;  // template: a unit square, flat after 90° about x
  // Draws the carve's choices; the scene builder hands in the engine's, tests a seeded one.
  platform::Random* random = nullptr;
  // Pairs of neighbouring cells opened after the carve: the corridors portals stand in.
  std::vector<std::pair<int, int>> doorways;

  // Working state, built by Create().
  float middle = 0.0f;
  glm::vec3 initialPos{0.0f};
  platform::ObjectRef Maze;   // container of every wall piece, at the origin
  platform::ObjectRef Floor;  // container of every floor tile, at the origin
  std::vector<platform::ObjectRef> walls;
  std::vector<platform::ObjectRef> floors;
  std::vector<Cell> cells;
  int currentCell = 0;               // index into `cells`
  std::vector<int> neighboringCell;  // indices of the current cell's unvisited neighbours
  std::vector<int> lastCellVisited;  // one entry per removed wall: the cell it was removed from

  void onStart() override { Create(); }

  void Create();
  void createWalls();
  void createFloor();
  void createCell();
  void mazeCreation(std::vector<Cell>& allCells);
  void AddNears(const Cell& cell);
  // Also clears the removed piece from both cells, so that it reads as gone at once.
  void breakWall(Cell& curr, Cell& choose);
  void openDoorways();

  // Read-only view for route finding, valid after Create().
  int cellCount() const { return static_cast<int>(cells.size()); }
  // Whether a and b are neighbours with no wall left between them.
  bool isOpen(int cellA, int cellB) const;
  // World point at the centre of cell k's floor.
  glm::vec3 cellCentre(int cell) const;
  // The cell whose square holds the world point's x and z, or -1 outside the grid.
  int cellAt(const glm::vec3& worldPoint) const;

 private:
  // The carve destroys its pieces in one batch at its end: one by one, each removal would scan
  // the thousands of children of "Maze".
  std::vector<platform::SceneObject*> removedPieces_;
  bool carving_ = false;

  bool settingsUsable() const;
  platform::Random& randomSource() const;
  // The wall piece between two neighbouring cells, or null when they are not neighbours.
  const platform::ObjectRef* sharedWall(int cellA, int cellB) const;
  void destroyRemovedPieces();
  platform::SceneObject& makeInstance(const platform::SceneObject& original, const glm::vec3& position,
                                      const glm::vec3& eulerAngles, platform::SceneObject& parent);
};

}  // namespace mz::maze
