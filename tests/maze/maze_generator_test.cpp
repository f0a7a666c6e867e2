#include "maze/maze_generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <glm/geometric.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/timers.h"
#include "platform/core/world.h"

namespace mz::maze {
namespace {

using platform::SceneObject;

struct Grid {
  int xSize;
  int ySize;
  int sizeWall;
  glm::vec3 finalPosition;  // where the generator's own object ends
};

void PrintTo(const Grid& grid, std::ostream* out) {
  *out << grid.xSize << " x " << grid.ySize << ", cell " << grid.sizeWall;
}

// A world without an engine: two hidden templates and the generator, started like a scene.
class MazeScene {
 public:
  explicit MazeScene(const Grid& grid, uint64_t seed = 1) : random_(seed) {
    wall_ = &world_.create("wall");
    wall_->setActive(false);
    floor_ = &world_.create("floor");
    floor_->setActive(false);
    generator_ = &world_.create("MazeGenerator").addComponent<MazeGenerator>();
    generator_->xSize = grid.xSize;
    generator_->ySize = grid.ySize;
    generator_->sizeWall = grid.sizeWall;
    generator_->wall = wall_->ref();
    generator_->floor = floor_->ref();
    generator_->random = &random_;
    generator_->object().setWorldPosition({3, 4, 5});
  }

  void start() { world_.runStarts(); }

  platform::World& world() { return world_; }
  MazeGenerator& generator() { return *generator_; }
  SceneObject& wallTemplate() { return *wall_; }
  SceneObject& floorTemplate() { return *floor_; }

  // Which pieces are still standing, by piece number.
  std::vector<bool> standing() const {
    std::vector<bool> alive;
    for (const auto& piece : generator_->walls) alive.push_back(piece.alive());
    return alive;
  }

 private:
  platform::Time time_;
  platform::TimerQueue timers_{time_};
  platform::World world_{nullptr, &timers_};
  platform::Random random_;
  SceneObject* wall_ = nullptr;
  SceneObject* floor_ = nullptr;
  MazeGenerator* generator_ = nullptr;
};

void expectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// The four sides of a cell: its wall piece, the way out through it and the neighbour across it.
struct Side {
  const char* name;
  platform::ObjectRef Cell::*piece;
  platform::ObjectRef Cell::*acrossPiece;  // the same edge seen from the neighbour
  glm::vec3 outward;
  int dColumn;
  int dRow;
};
constexpr Side kSides[] = {{"west", &Cell::west, &Cell::east, {-1, 0, 0}, -1, 0},
                           {"east", &Cell::east, &Cell::west, {1, 0, 0}, 1, 0},
                           {"south", &Cell::south, &Cell::north, {0, 0, -1}, 0, -1},
                           {"north", &Cell::north, &Cell::south, {0, 0, 1}, 0, 1}};

// The cell across a side, or -1 past the grid's outer edge.
int across(const MazeGenerator& maze, int cell, const Side& side) {
  const int column = cell % maze.xSize + side.dColumn;
  const int row = cell / maze.xSize + side.dRow;
  if (column < 0 || column >= maze.xSize || row < 0 || row >= maze.ySize) return -1;
  return row * maze.xSize + column;
}

// Half an object's reach along a direction: its mesh is a unit cube or, when flat, a unit
// square in its own x-y plane, centred on its position.
float halfReach(const SceneObject& object, const glm::vec3& direction, bool flat) {
  const glm::mat4& world = object.worldMatrix();
  float reach = 0;
  for (int axis = 0; axis < (flat ? 2 : 3); ++axis) reach += std::abs(glm::dot(glm::vec3(world[axis]), direction)) / 2;
  return reach;
}

std::set<const SceneObject*> childrenOf(const platform::ObjectRef& container) {
  EXPECT_TRUE(container.alive());
  if (!container) return {};
  EXPECT_EQ(container->parent(), nullptr);
  const auto& children = container->children();
  return {children.begin(), children.end()};
}

// The wall piece on one side of a tile: as long as the tile's edge, 0.1 thick, sizeWall high,
// standing on the tile's plane, centred on the edge.
void expectWallOnEdge(const SceneObject& wall, const SceneObject& tile, const Side& side, float sizeWall) {
  const glm::vec3 up{0, 1, 0};
  const glm::vec3 along{side.outward.z, 0, side.outward.x};
  const glm::vec3 edgeCentre = tile.worldPosition() + side.outward * halfReach(tile, side.outward, true);
  EXPECT_NEAR(glm::length(glm::vec3(wall.worldPosition().x, 0, wall.worldPosition().z) -
                          glm::vec3(edgeCentre.x, 0, edgeCentre.z)),
              0, 1e-4f)
      << "centred on the edge";
  EXPECT_NEAR(wall.worldPosition().y - halfReach(wall, up, false), tile.worldPosition().y, 1e-4f) << "foot";
  EXPECT_NEAR(2 * halfReach(wall, up, false), sizeWall, 1e-4f) << "height";
  EXPECT_NEAR(halfReach(wall, along, false), halfReach(tile, along, true), 1e-4f) << "length";
  EXPECT_NEAR(2 * halfReach(wall, side.outward, false), 0.1f, 1e-4f) << "thickness";
  EXPECT_TRUE(wall.isShown());
}

// Cells reached from cell 0 through open walls.
int reachableFromFirst(const MazeGenerator& maze) {
  std::vector<bool> seen(static_cast<size_t>(maze.cellCount()), false);
  std::deque<int> queue{0};
  seen[0] = true;
  int reached = 1;
  while (!queue.empty()) {
    const int k = queue.front();
    queue.pop_front();
    for (const Side& side : kSides) {
      const int next = across(maze, k, side);
      if (next >= 0 && maze.isOpen(k, next) && !seen[static_cast<size_t>(next)]) {
        seen[static_cast<size_t>(next)] = true;
        ++reached;
        queue.push_back(next);
      }
    }
  }
  return reached;
}

class MazeGrids : public ::testing::TestWithParam<Grid> {};

// Each side of a cell is a wall on the edge of its floor tile, shared with the neighbour across
// it, or an open passage; "Maze" holds exactly the cells' standing walls, which it bakes.
TEST_P(MazeGrids, CellWallsStandOnTheEdgesOfTheirFloorTiles) {
  const Grid grid = GetParam();
  MazeScene scene(grid);
  scene.start();
  const MazeGenerator& maze = scene.generator();
  ASSERT_EQ(maze.cellCount(), grid.xSize * grid.ySize);

  std::set<const SceneObject*> cellWalls;
  for (int k = 0; k < maze.cellCount(); ++k) {
    const Cell& cell = maze.cells[static_cast<size_t>(k)];
    const SceneObject* tile = cell.floor.get();
    ASSERT_NE(tile, nullptr) << "cell " << k;
    for (const Side& side : kSides) {
      SCOPED_TRACE("cell " + std::to_string(k) + " " + side.name);
      const int next = across(maze, k, side);
      if (next >= 0) {
        EXPECT_EQ(cell.*side.piece, maze.cells[static_cast<size_t>(next)].*side.acrossPiece);
      }
      const SceneObject* wall = (cell.*side.piece).get();
      if (!wall) {
        EXPECT_TRUE(next >= 0 && maze.isOpen(k, next)) << "a missing wall is a passage to a neighbour";
        continue;
      }
      if (next >= 0) {
        EXPECT_FALSE(maze.isOpen(k, next));
      }
      expectWallOnEdge(*wall, *tile, side, static_cast<float>(grid.sizeWall));
      cellWalls.insert(wall);
    }
  }
  EXPECT_EQ(childrenOf(maze.Maze), cellWalls);
}

// The tiles tile the grid: each as wide as a cell, neighbours one cell apart along x (columns) and
// z (rows), each named by its cell's number, centred where the maze says its cell's centre is.
TEST_P(MazeGrids, FloorTilesLieOneCellApart) {
  const Grid grid = GetParam();
  MazeScene scene(grid);
  scene.start();
  const MazeGenerator& maze = scene.generator();
  const auto s = static_cast<float>(grid.sizeWall);

  std::set<const SceneObject*> tiles;
  for (int k = 0; k < maze.cellCount(); ++k) {
    const SceneObject& tile = *maze.cells[static_cast<size_t>(k)].floor.get();
    const std::string what = "tile " + std::to_string(k);
    tiles.insert(&tile);
    EXPECT_EQ(tile.name(), std::to_string(k));
    EXPECT_TRUE(tile.isShown()) << what;
    expectNear(maze.cellCentre(k), tile.worldPosition(), what + " centre");
    EXPECT_NEAR(halfReach(tile, {0, 1, 0}, true), 0, 1e-4f) << what << " lies flat";
    for (const Side& side : kSides) {
      EXPECT_NEAR(2 * halfReach(tile, side.outward, true), s, 1e-4f) << what << " " << side.name;
      const int next = across(maze, k, side);
      if (next < 0) continue;
      const SceneObject& neighbour = *maze.cells[static_cast<size_t>(next)].floor.get();
      expectNear(neighbour.worldPosition() - tile.worldPosition(), side.outward * s, what + " to " + side.name);
    }
  }
  EXPECT_EQ(tiles.size(), static_cast<size_t>(maze.cellCount()));
  EXPECT_EQ(childrenOf(maze.Floor), tiles);
}

// Carving opens a spanning tree of passages (plus at most the one loop that re-entering the start
// cell may close) and never a wall on the grid's outer edge.
TEST_P(MazeGrids, CarvesASpanningMazeInsideAClosedOuterEdge) {
  const Grid grid = GetParam();
  MazeScene scene(grid);
  scene.start();
  const MazeGenerator& maze = scene.generator();
  const int cellCount = maze.cellCount();

  int passages = 0;
  for (int k = 0; k < cellCount; ++k) {
    const Cell& cell = maze.cells[static_cast<size_t>(k)];
    for (const Side& side : kSides) {
      const int next = across(maze, k, side);
      if (next < 0) {
        EXPECT_TRUE((cell.*side.piece).alive()) << "outer wall " << side.name << " of cell " << k;
      } else if (next > k && maze.isOpen(k, next)) {
        ++passages;
      }
    }
  }
  EXPECT_GE(passages, cellCount - 1);
  EXPECT_LE(passages, cellCount);
  EXPECT_EQ(reachableFromFirst(maze), cellCount);

  EXPECT_EQ(static_cast<int>(maze.lastCellVisited.size()), cellCount);  // one entry per removal step
  for (const Cell& cell : maze.cells) EXPECT_TRUE(cell.isVisited) << cell.current;
}

TEST_P(MazeGrids, MovesItselfOverTheFloorTilesAndKeepsTemplatesHidden) {
  const Grid grid = GetParam();
  MazeScene scene(grid);
  scene.start();
  expectNear(scene.generator().object().worldPosition(), grid.finalPosition, "generator");
  const auto s = static_cast<float>(grid.sizeWall);
  expectNear(scene.wallTemplate().localScale(), {0.1f, s, s}, "wall template scale");
  expectNear(scene.floorTemplate().localScale(), {s, s, s}, "floor template scale");
  EXPECT_FALSE(scene.wallTemplate().activeSelf());
  EXPECT_FALSE(scene.floorTemplate().activeSelf());
}

// The final position's z is the x of floor tile ⌊ySize/2⌋, which leaves the first row once
// ySize / 2 reaches xSize (the 2 × 7 grid).
INSTANTIATE_TEST_SUITE_P(Sizes, MazeGrids,
                         ::testing::Values(Grid{2, 2, 4, {6, 0, 6}}, Grid{6, 1, 4, {14, 0, 2}},
                                           Grid{7, 3, 5, {17.5f, 0, 7.5f}}, Grid{10, 10, 4, {22, 0, 22}},
                                           Grid{30, 30, 5, {77.5f, 0, 77.5f}}, Grid{2, 7, 4, {6, 0, 6}}),
                         [](const auto& info) {
                           return std::to_string(info.param.xSize) + "x" + std::to_string(info.param.ySize);
                         });

TEST(MazeGenerator, OneSeedGivesOneMazeAndSeedsDiffer) {
  const Grid grid{10, 10, 4, {}};
  MazeScene first(grid, 11);
  MazeScene again(grid, 11);
  MazeScene other(grid, 12);
  first.start();
  again.start();
  other.start();
  EXPECT_EQ(first.standing(), again.standing());
  EXPECT_NE(first.standing(), other.standing());
}

TEST(MazeGenerator, ReenteringTheStartCellSometimesClosesALoop) {
  // The start cell stays unmarked until a neighbour walks into it: that opens one more wall
  // unless the two were already open to each other.
  bool sawTree = false;
  bool sawLoop = false;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    MazeScene scene({4, 4, 4, {}}, seed);
    scene.start();
    int removed = 0;
    for (bool alive : scene.standing()) removed += alive ? 0 : 1;
    sawTree = sawTree || removed == 15;
    sawLoop = sawLoop || removed == 16;
  }
  EXPECT_TRUE(sawTree);
  EXPECT_TRUE(sawLoop);
}

TEST(MazeGenerator, BreakingTheSameWallTwiceRemovesOnePiece) {
  MazeScene scene({4, 4, 4, {}});
  scene.start();
  MazeGenerator& maze = scene.generator();
  // An inner wall that is still standing.
  int a = -1;
  int b = -1;
  for (int k = 0; k < maze.cellCount() && a < 0; ++k) {
    for (int next : {k + 1, k + maze.xSize}) {
      if (next < maze.cellCount() && (next != k + 1 || next % maze.xSize != 0) && !maze.isOpen(k, next)) {
        a = k;
        b = next;
        break;
      }
    }
  }
  ASSERT_GE(a, 0);
  const size_t before = scene.world().find("Maze")->children().size();

  maze.breakWall(maze.cells[static_cast<size_t>(a)], maze.cells[static_cast<size_t>(b)]);
  EXPECT_TRUE(maze.isOpen(a, b));
  EXPECT_TRUE(maze.isOpen(b, a));
  EXPECT_EQ(maze.currentCell, b);
  maze.breakWall(maze.cells[static_cast<size_t>(b)], maze.cells[static_cast<size_t>(a)]);
  maze.breakWall(maze.cells[static_cast<size_t>(a)], maze.cells[static_cast<size_t>(b)]);
  EXPECT_EQ(scene.world().find("Maze")->children().size(), before - 1);
  EXPECT_EQ(maze.currentCell, b);
}

TEST(MazeGenerator, AddNearsListsUnvisitedNeighboursEastWestSouthNorth) {
  MazeScene scene({3, 3, 4, {}});
  scene.start();
  MazeGenerator& maze = scene.generator();
  const struct {
    int cell;
    std::vector<int> visited;
    std::vector<int> expected;
  } cases[] = {
      {4, {}, {5, 3, 1, 7}},  // centre: all four, in order
      {0, {}, {1, 3}},        // corner: no west, no south
      {8, {}, {7, 5}},        // opposite corner: no east, no north
      {4, {5, 1}, {3, 7}},    // visited ones are left out
      {2, {1, 5}, {}},        // nothing left
  };
  for (const auto& c : cases) {
    for (Cell& cell : maze.cells) cell.isVisited = false;
    for (int v : c.visited) maze.cells[static_cast<size_t>(v)].isVisited = true;
    maze.neighboringCell.clear();
    maze.AddNears(maze.cells[static_cast<size_t>(c.cell)]);
    EXPECT_EQ(maze.neighboringCell, c.expected) << "cell " << c.cell;
  }
}

TEST(MazeGenerator, FindsTheCellUnderAPoint) {
  MazeScene scene({5, 3, 4, {}});
  scene.start();
  const MazeGenerator& maze = scene.generator();
  for (int k = 0; k < maze.cellCount(); ++k) EXPECT_EQ(maze.cellAt(maze.cellCentre(k)), k);
  const struct {
    glm::vec3 point;
    int cell;
  } cases[] = {
      {{0.1f, 0, -1.9f}, 0},   // near cell 0's outer corner
      {{19.9f, 3, 9.9f}, 14},  // near the far corner, height ignored
      {{4.1f, 0, 2.1f}, 6},    // just across both inner edges of cell 0
      {{-0.1f, 0, 0}, -1},     // west of the grid
      {{0, 0, -2.1f}, -1},     // south of it
      {{20.1f, 0, 0}, -1},     // east of it
      {{1, 0, 10.1f}, -1},     // north of it
  };
  for (const auto& c : cases) {
    EXPECT_EQ(maze.cellAt(c.point), c.cell) << c.point.x << ", " << c.point.z;
  }
}

TEST(MazeGenerator, IsOpenOnlyBetweenNeighbours) {
  MazeScene scene({3, 2, 4, {}});
  scene.start();
  const MazeGenerator& maze = scene.generator();
  EXPECT_FALSE(maze.isOpen(2, 3));  // consecutive numbers, but the end of one row and the start of the next
  EXPECT_FALSE(maze.isOpen(0, 4));  // diagonal
  EXPECT_FALSE(maze.isOpen(0, 0));
  EXPECT_FALSE(maze.isOpen(-1, 0));
  EXPECT_FALSE(maze.isOpen(5, 6));
}

TEST(MazeGenerator, RefusesUnusableSettingsWithALogLine) {
  const struct {
    const char* name;
    int xSize;
    int ySize;
    int sizeWall;
    bool dropWall;
    const char* logged;
  } cases[] = {
      {"one column", 1, 5, 4, false, "xSize must be at least 2"},
      {"no rows", 4, 0, 4, false, "ySize must be at least 1"},
      {"flat cells", 4, 4, 0, false, "sizeWall must be at least 1"},
      {"no wall template", 4, 4, 4, true, "the wall template is missing"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines;
    const int sink = platform::addLogSink([&](platform::LogLevel, std::string_view line) { lines.emplace_back(line); });
    MazeScene scene({c.xSize, c.ySize, c.sizeWall, {}});
    if (c.dropWall) scene.world().destroy(scene.wallTemplate());
    scene.start();
    platform::removeLogSink(sink);
    EXPECT_EQ(scene.world().find("Maze"), nullptr) << c.name;
    EXPECT_TRUE(scene.generator().cells.empty()) << c.name;
    ASSERT_EQ(lines.size(), 1u) << c.name;
    EXPECT_NE(lines[0].find(c.logged), std::string::npos) << c.name << ": " << lines[0];
  }
}

}  // namespace
}  // namespace mz::maze
