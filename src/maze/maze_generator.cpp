/*
 * Lays out every wall and floor tile of a full grid, then opens passages by destroying wall
 * pieces. Create() keeps a fixed order: walls and floor first, then createCell(), which maps the
 * pieces to cells by index and starts the carve, and the doorways last. Carve and doorways both
 * open a passage through breakWall(), which clears the cells' references that isOpen() reads. Cell
 * numbers run along x first, so cell k lies in column k % xSize and row k / xSize.
 */
#include "maze/maze_generator.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/engine/engine_services.h"

namespace mz::maze {

using platform::ObjectRef;
using platform::SceneObject;

void MazeGenerator::Create() {
  if (!settingsUsable()) return;
  const auto s = static_cast<float>(sizeWall);
  middle = s * 0.5f;
  initialPos = glm::vec3(0.0f);
  object().setWorldPosition(initialPos);

  lastCellVisited.clear();
  neighboringCell.clear();
  cells.clear();

  // On the templates, so that every instance carries the scale.
  wall->setLocalScale({0.1f, s, s});
  floor->setLocalScale({s, s, s});

  // One build scope: pieces announce themselves to the renderer and physics once, after the
  // carve, and the removed ones never do.
  platform::World& scene = world();
  scene.beginBuild();
  createWalls();
  createFloor();
  createCell();
  openDoorways();
  scene.endBuild();

  // Both coordinates are x positions of floor tiles: the second one is cell ySize / 2's.
  object().setWorldPosition({cellCentre(xSize / 2).x, 0.0f, cellCentre(ySize / 2).x});
}

// sharedWall() filters the pairs: one outside the grid, or one that only follows across a row end,
// such as 9 and 10 with ten columns, is skipped before `cells` is indexed.
void MazeGenerator::openDoorways() {
  for (const auto& [a, b] : doorways) {
    if (sharedWall(a, b)) breakWall(cells[static_cast<size_t>(a)], cells[static_cast<size_t>(b)]);
  }
}

// createCell() finds the pieces by their place in this order: first ySize rows of xSize + 1 pieces
// standing between columns, then ySize + 1 rows of xSize pieces turned to stand between rows. A
// change to either loop must be matched there.
void MazeGenerator::createWalls() {
  SceneObject& maze = world().create("Maze");
  maze.setWorldPosition(initialPos);
  Maze = maze.ref();
  const auto s = static_cast<float>(sizeWall);
  const SceneObject& piece = *wall.get();
  for (int r = 0; r < ySize; ++r) {
    for (int j = 0; j <= xSize; ++j) {
      makeInstance(piece, initialPos + glm::vec3(j * s, 0.0f, r * s), {0.0f, 0.0f, 0.0f}, maze);
    }
  }
  for (int i = 0; i <= ySize; ++i) {
    for (int c = 0; c < xSize; ++c) {
      makeInstance(piece, initialPos + glm::vec3(middle + c * s, 0.0f, i * s - middle), {0.0f, 90.0f, 0.0f}, maze);
    }
  }
}

void MazeGenerator::createFloor() {
  SceneObject& container = world().create("Floor");
  container.setWorldPosition(initialPos);
  Floor = container.ref();
  const auto s = static_cast<float>(sizeWall);
  const SceneObject& tile = *floor.get();
  for (int r = 0; r < ySize; ++r) {
    for (int c = 0; c < xSize; ++c) {
      SceneObject& copy =
          makeInstance(tile, initialPos + glm::vec3(middle + c * s, -middle, r * s), {90.0f, 0.0f, 0.0f}, container);
      copy.setName(std::to_string(r * xSize + c));
    }
  }
}

void MazeGenerator::createCell() {
  walls.clear();
  for (const SceneObject* child : Maze->children()) walls.push_back(child->ref());
  floors.clear();
  for (const SceneObject* child : Floor->children()) floors.push_back(child->ref());

  // The west and east pieces come first, one more per row than there are cells, hence the added r.
  // With 10 by 10 cells, cell 23 is in row 2: west is piece 25, east 26, south 110 + 23 = 133 and
  // north 143.
  const int alongZ = ySize * (xSize + 1);
  const int count = xSize * ySize;
  cells.reserve(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) {
    const int r = k / xSize;
    Cell cell;
    cell.west = walls[static_cast<size_t>(k + r)];
    cell.east = walls[static_cast<size_t>(k + r + 1)];
    cell.south = walls[static_cast<size_t>(alongZ + k)];
    cell.north = walls[static_cast<size_t>(alongZ + k + xSize)];
    cell.floor = floors[static_cast<size_t>(k)];
    cell.current = k;
    cells.push_back(cell);
  }
  mazeCreation(cells);
}

// Each pass that moves to a neighbour marks one more cell, so `count` such passes mark them all,
// the start included. That is one more than a tree needs: re-entering the start either finds the
// wall already open or closes a single loop.
void MazeGenerator::mazeCreation(std::vector<Cell>& allCells) {
  // LoadingMazePreview repeats this walk from the same random state, so the number and order of
  // the draws must stay the same in both.
  platform::Random& rng = randomSource();
  const int count = static_cast<int>(allCells.size());
  // The start cell stays unmarked, so a neighbour walks into it once more later.
  currentCell = rng.range(0, count);
  carving_ = true;
  int removed = 0;
  while (removed < count) {
    AddNears(allCells[static_cast<size_t>(currentCell)]);
    if (!neighboringCell.empty()) {
      // The start cell has a neighbour because xSize is at least 2, so this list has an entry
      // before the other branch first picks from it.
      lastCellVisited.push_back(currentCell);
      const int picked = neighboringCell[static_cast<size_t>(rng.range(0, static_cast<int>(neighboringCell.size())))];
      breakWall(allCells[static_cast<size_t>(currentCell)], allCells[static_cast<size_t>(picked)]);
      neighboringCell.clear();
      // breakWall() has moved currentCell on, so this marks the cell just entered, not the one
      // left.
      allCells[static_cast<size_t>(currentCell)].isVisited = true;
      ++removed;
    } else {
      // Cells that opened several walls are listed as often, so they are picked more often.
      currentCell = lastCellVisited[static_cast<size_t>(rng.range(0, static_cast<int>(lastCellVisited.size())))];
    }
  }
  carving_ = false;
  destroyRemovedPieces();
}

// Appends without clearing; mazeCreation() empties the list after each pick, or stale neighbours
// would be drawn.
void MazeGenerator::AddNears(const Cell& cell) {
  const int k = cell.current;
  const int c = k % xSize;
  const int r = k / xSize;
  const auto unvisited = [this](int index) { return !cells[static_cast<size_t>(index)].isVisited; };
  // The order fixes which neighbour a random index picks: east, west, south, north.
  if (c != xSize - 1 && unvisited(k + 1)) neighboringCell.push_back(k + 1);
  if (c != 0 && unvisited(k - 1)) neighboringCell.push_back(k - 1);
  if (k > xSize - 1 && unvisited(k - xSize)) neighboringCell.push_back(k - xSize);
  if (r != ySize - 1 && unvisited(k + xSize)) neighboringCell.push_back(k + xSize);
}

void MazeGenerator::breakWall(Cell& curr, Cell& choose) {
  ObjectRef* piece = nullptr;
  ObjectRef* twin = nullptr;  // the same piece seen from `choose`
  if (choose.current == curr.current + 1) {
    piece = &curr.east;
    twin = &choose.west;
  } else if (choose.current == curr.current - 1) {
    piece = &curr.west;
    twin = &choose.east;
  } else if (choose.current == curr.current - xSize) {
    piece = &curr.south;
    twin = &choose.north;
  } else if (choose.current == curr.current + xSize) {
    piece = &curr.north;
    twin = &choose.south;
  }
  // A wall already gone is skipped, but the move to `choose` below still happens; the carve relies
  // on that when it re-enters its start. The twin is compared before `piece` is cleared, or the
  // two would no longer match.
  if (piece && piece->alive()) {
    removedPieces_.push_back(piece->get());
    // Not the same piece when the two numbers only follow each other across the end of a row.
    if (*twin == *piece) *twin = {};
    *piece = {};
    if (!carving_) destroyRemovedPieces();
  }
  currentCell = choose.current;
}

// The list holds raw pointers, so it is emptied as soon as the pieces are destroyed.
void MazeGenerator::destroyRemovedPieces() {
  world().destroy(removedPieces_);
  removedPieces_.clear();
}

bool MazeGenerator::isOpen(int cellA, int cellB) const {
  const ObjectRef* piece = sharedWall(cellA, cellB);
  return piece && !piece->alive();
}

glm::vec3 MazeGenerator::cellCentre(int cell) const {
  const auto s = static_cast<float>(sizeWall);
  const int c = cell % xSize;
  const int r = cell / xSize;
  // Column 0 starts at x 0 but row 0 is centred on z 0, hence `middle` in x only. With 10 columns
  // and sizeWall 4, cell 23 lies at x 14, z 8.
  return initialPos + glm::vec3(middle + c * s, -middle, r * s);
}

int MazeGenerator::cellAt(const glm::vec3& worldPoint) const {
  if (cells.empty()) return -1;
  const auto s = static_cast<float>(sizeWall);
  const glm::vec3 local = worldPoint - initialPos;
  // Rounds down, not towards zero: with sizeWall 4, x = -1 gives column -1 and is rejected, where
  // a plain cast would give column 0.
  const auto c = static_cast<int>(std::floor(local.x / s));
  const auto r = static_cast<int>(std::floor((local.z + middle) / s));
  if (c < 0 || c >= xSize || r < 0 || r >= ySize) return -1;
  return r * xSize + c;
}

const ObjectRef* MazeGenerator::sharedWall(int cellA, int cellB) const {
  const int count = cellCount();
  if (cellA < 0 || cellA >= count || cellB < 0 || cellB >= count) return nullptr;
  const Cell& a = cells[static_cast<size_t>(cellA)];
  const bool sameRow = cellA / xSize == cellB / xSize;
  if (cellB == cellA + 1 && sameRow) return &a.east;
  if (cellB == cellA - 1 && sameRow) return &a.west;
  if (cellB == cellA + xSize) return &a.north;
  if (cellB == cellA - xSize) return &a.south;
  return nullptr;
}

bool MazeGenerator::settingsUsable() const {
  std::string problem;
  // With one column, k + 1 would also be k + xSize, and breakWall() would take the east piece for
  // the north one.
  if (xSize < 2)
    problem = "xSize must be at least 2";
  else if (ySize < 1)
    problem = "ySize must be at least 1";
  else if (sizeWall < 1)
    problem = "sizeWall must be at least 1";
  else if (!wall)
    problem = "the wall template is missing";
  else if (!floor)
    problem = "the floor template is missing";
  else if (!random && !world().engine())
    problem = "no random source";
  if (problem.empty()) return true;
  platform::logError("MazeGenerator on " + object().name() + ": " + problem + "; no maze is built");
  return false;
}

platform::Random& MazeGenerator::randomSource() const { return random ? *random : engine().random(); }

SceneObject& MazeGenerator::makeInstance(const SceneObject& original, const glm::vec3& position,
                                         const glm::vec3& eulerAngles, SceneObject& parent) {
  SceneObject& copy = world().instantiate(original, position, platform::eulerDegrees(eulerAngles), &parent);
  copy.setActive(true);  // the templates stay hidden; their copies are the maze
  return copy;
}

}  // namespace mz::maze
