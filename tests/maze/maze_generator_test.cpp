#include "maze/maze_generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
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

// Cells reached from cell 0 through open walls.
int reachableFromFirst(const MazeGenerator& maze) {
  std::vector<bool> seen(static_cast<size_t>(maze.cellCount()), false);
  std::deque<int> queue{0};
  seen[0] = true;
  int reached = 1;
  while (!queue.empty()) {
    const int k = queue.front();
    queue.pop_front();
    for (int next : {k + 1, k - 1, k + maze.xSize, k - maze.xSize}) {
      if (maze.isOpen(k, next) && !seen[static_cast<size_t>(next)]) {
        seen[static_cast<size_t>(next)] = true;
        ++reached;
        queue.push_back(next);
      }
    }
  }
  return reached;
}

class MazeGrids : public ::testing::TestWithParam<Grid> {};

TEST_P(MazeGrids, LaysOutNumberedPiecesAndTiles) {
  const Grid grid = GetParam();
  MazeScene scene(grid);
  scene.start();
  const MazeGenerator& maze = scene.generator();
  const auto s = static_cast<float>(grid.sizeWall);
  const float m = s / 2;
  const int alongZ = grid.ySize * (grid.xSize + 1);
  const int pieces = alongZ + (grid.ySize + 1) * grid.xSize;
  const int tiles = grid.xSize * grid.ySize;

  ASSERT_EQ(static_cast<int>(maze.walls.size()), pieces);
  ASSERT_EQ(static_cast<int>(maze.floors.size()), tiles);
  ASSERT_EQ(maze.cellCount(), tiles);
  SceneObject* mazeRoot = scene.world().find("Maze");
  SceneObject* floorRoot = scene.world().find("Floor");
  ASSERT_TRUE(mazeRoot && floorRoot);
  EXPECT_EQ(mazeRoot->parent(), nullptr);
  EXPECT_EQ(floorRoot->parent(), nullptr);
  expectNear(mazeRoot->worldPosition(), {0, 0, 0}, "Maze container");
  expectNear(floorRoot->worldPosition(), {0, 0, 0}, "Floor container");

  // The standing pieces are the children of "Maze", in numbering order.
  std::vector<SceneObject*> standing;
  for (const auto& piece : maze.walls) {
    if (SceneObject* p = piece.get()) standing.push_back(p);
  }
  EXPECT_EQ(mazeRoot->children(), standing);

  for (int n = 0; n < pieces; ++n) {
    SceneObject* piece = maze.walls[static_cast<size_t>(n)].get();
    if (!piece) continue;
    const std::string what = "piece " + std::to_string(n);
    const glm::mat4& world = piece->worldMatrix();
    EXPECT_EQ(piece->parent(), mazeRoot) << what;
    EXPECT_TRUE(piece->isShown()) << what;
    EXPECT_NEAR(glm::length(glm::vec3(world[0])), 0.1f, 1e-4f) << what;  // thickness
    expectNear(glm::vec3(world[1]), {0, s, 0}, what + " height");
    if (n < alongZ) {
      const int r = n / (grid.xSize + 1);
      const int j = n % (grid.xSize + 1);
      expectNear(piece->worldPosition(), {j * s, 0, r * s}, what);
      expectNear(glm::vec3(world[2]), {0, 0, s}, what + " length");
    } else {
      const int i = (n - alongZ) / grid.xSize;
      const int c = (n - alongZ) % grid.xSize;
      expectNear(piece->worldPosition(), {m + c * s, 0, i * s - m}, what);
      expectNear(glm::vec3(world[2]), {s, 0, 0}, what + " length");  // turned 90° about up
    }
  }

  ASSERT_EQ(static_cast<int>(floorRoot->children().size()), tiles);
  for (int k = 0; k < tiles; ++k) {
    SceneObject* tile = floorRoot->children()[static_cast<size_t>(k)];
    const std::string what = "tile " + std::to_string(k);
    const glm::mat4& world = tile->worldMatrix();
    EXPECT_EQ(maze.floors[static_cast<size_t>(k)].get(), tile) << what;
    EXPECT_EQ(tile->name(), std::to_string(k));
    EXPECT_TRUE(tile->isShown()) << what;
    const int c = k % grid.xSize;
    const int r = k / grid.xSize;
    expectNear(tile->worldPosition(), {m + c * s, -m, r * s}, what);
    expectNear(maze.cellCentre(k), {m + c * s, -m, r * s}, what + " centre");
    // Turned 90° about x: the square's edges run along x and z, its face down the y axis.
    expectNear(glm::vec3(world[0]), {s, 0, 0}, what + " x edge");
    expectNear(glm::vec3(world[1]), {0, 0, s}, what + " y edge");
  }
}

TEST_P(MazeGrids, CellsHoldTheWallsOnTheirFourSidesSharedWithNeighbours) {
  const Grid grid = GetParam();
  MazeScene scene(grid);
  scene.start();
  const MazeGenerator& maze = scene.generator();
  const auto s = static_cast<float>(grid.sizeWall);
  const float m = s / 2;
  for (int k = 0; k < maze.cellCount(); ++k) {
    const Cell& cell = maze.cells[static_cast<size_t>(k)];
    const auto c = static_cast<float>(k % grid.xSize);
    const auto r = static_cast<float>(k / grid.xSize);
    EXPECT_EQ(cell.current, k);
    EXPECT_EQ(cell.floor, maze.floors[static_cast<size_t>(k)]);
    const struct {
      const platform::ObjectRef& piece;
      glm::vec3 at;
      const char* side;
    } sides[] = {{cell.west, {c * s, 0, r * s}, "west"},
                 {cell.east, {(c + 1) * s, 0, r * s}, "east"},
                 {cell.south, {m + c * s, 0, r * s - m}, "south"},
                 {cell.north, {m + c * s, 0, r * s + m}, "north"}};
    for (const auto& side : sides) {
      if (SceneObject* piece = side.piece.get()) {
        expectNear(piece->worldPosition(), side.at, "cell " + std::to_string(k) + " " + side.side);
      }
    }
    if (k % grid.xSize != grid.xSize - 1) {
      EXPECT_EQ(cell.east, maze.cells[static_cast<size_t>(k + 1)].west) << k;
    }
    if (k + grid.xSize < maze.cellCount()) {
      EXPECT_EQ(cell.north, maze.cells[static_cast<size_t>(k + grid.xSize)].south) << k;
    }
  }
}

TEST_P(MazeGrids, CarvesASpanningMazeInsideAClosedBoundary) {
  const Grid grid = GetParam();
  MazeScene scene(grid);
  scene.start();
  const MazeGenerator& maze = scene.generator();
  const std::vector<bool> alive = scene.standing();
  const int alongZ = grid.ySize * (grid.xSize + 1);
  const int cellCount = grid.xSize * grid.ySize;

  int removed = 0;
  for (size_t n = 0; n < alive.size(); ++n) {
    const int number = static_cast<int>(n);
    const bool boundary = number < alongZ
                              ? (number % (grid.xSize + 1) == 0 || number % (grid.xSize + 1) == grid.xSize)
                              : ((number - alongZ) / grid.xSize == 0 || (number - alongZ) / grid.xSize == grid.ySize);
    if (boundary) {
      EXPECT_TRUE(alive[n]) << "boundary piece " << n;
    }
    if (!alive[n]) ++removed;
  }
  // A tree of passages, plus at most the one loop beside the start cell.
  EXPECT_GE(removed, cellCount - 1);
  EXPECT_LE(removed, cellCount);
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
                         ::testing::Values(Grid{2, 2, 4, {6, 0, 6}}, Grid{7, 3, 5, {17.5f, 0, 7.5f}},
                                           Grid{10, 10, 4, {22, 0, 22}}, Grid{30, 30, 5, {77.5f, 0, 77.5f}},
                                           Grid{2, 7, 4, {6, 0, 6}}),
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
