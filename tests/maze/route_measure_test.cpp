/*
 * Checks the shortest-route search, the route figures measured over many seeded mazes, and the
 * time limits and coins derived from those figures. Routes are compared with a slower relaxation
 * search, and with the search's own result when a portal pair is left out. The derivation tests
 * use hand-made figures instead of carved mazes, so their inputs stay fixed. The last test
 * measures the levels of the table on disk and compares the result with the bonus limits stored
 * there.
 */
#include "maze/route_measure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include "maze/bare_maze.h"
#include "maze/level_cells.h"
#include "maze/level_settings.h"
#include "maze/maze_generator.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace mz::maze {
namespace {

// A carved maze of its own world.

// Steps from `from` to every cell, by relaxing every open wall until nothing changes.
std::vector<int> distancesByRelaxing(const MazeGenerator& maze, int from) {
  // count + 1 marks a cell not reached yet, longer than any route without repeats. The mark never
  // spreads: with 35 cells it is 36, and 36 + 1 is not below 36. Every pair is tried because
  // isOpen is false for cells that are not neighbours, so no grid arithmetic is needed.
  const int count = maze.cellCount();
  std::vector<int> distance(static_cast<size_t>(count), count + 1);
  distance[static_cast<size_t>(from)] = 0;
  for (bool changed = true; changed;) {
    changed = false;
    for (int a = 0; a < count; ++a) {
      for (int b = 0; b < count; ++b) {
        if (!maze.isOpen(a, b)) continue;
        const int through = distance[static_cast<size_t>(a)] + 1;
        if (through < distance[static_cast<size_t>(b)]) {
          distance[static_cast<size_t>(b)] = through;
          changed = true;
        }
      }
    }
  }
  return distance;
}

TEST(ShortestRoute, WalksThroughOpenWallsAndIsNeverLonger) {
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    const BareMaze carved(7, 5, 4, seed);
    const MazeGenerator& maze = carved.maze();
    const std::vector<int> distance = distancesByRelaxing(maze, 0);
    for (const int target : {maze.cellCount() - 1, 6, 17}) {
      const std::vector<int> route = shortestRoute(maze, 0, target);
      ASSERT_FALSE(route.empty()) << seed;
      EXPECT_EQ(route.front(), 0);
      EXPECT_EQ(route.back(), target);
      EXPECT_EQ(static_cast<int>(route.size()) - 1, distance[static_cast<size_t>(target)]) << seed << " to " << target;
      for (size_t i = 1; i < route.size(); ++i) EXPECT_TRUE(maze.isOpen(route[i - 1], route[i])) << seed;
      EXPECT_EQ(std::set<int>(route.begin(), route.end()).size(), route.size());
    }
  }
}

// A portal's back is a passage too: a route steps over its plane to the receiving cell from the
// front and from behind, and walks over it only when the standing portal cuts the target off.
TEST(ShortestRoute, CrossesAPortalsPlaneAsAPassage) {
  // In rows of 7, cell 24 lies north of 17 (17 + 7) and cell 26 south of 33 (33 - 7).
  const PortalPair portal{17, 33, Facing::North};  // front 24; the receiver's back opens onto 26
  int frontHops = 0;
  int backHops = 0;
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    const BareMaze carved(7, 5, 4, seed, {{17, 24}, {33, 26}});
    const MazeGenerator& maze = carved.maze();
    for (const int from : {0, 6, 24, 17}) {
      for (const int to : {34, 10, 33, 24}) {
        const std::vector<int> route = shortestRoute(maze, from, to, std::span(&portal, 1));
        ASSERT_FALSE(route.empty()) << seed << ": " << from << " to " << to;
        bool walksOver = false;
        for (size_t i = 1; i < route.size(); ++i) {
          const int a = route[i - 1];
          const int b = route[i];
          walksOver = walksOver || (a == 17 && b == 24) || (a == 24 && b == 17);
          // Reaching 33 straight from 24 is a hop through the front, from 17 one through the back.
          // A single maze need not use either, so hops are summed over all seeds and only the
          // totals must be above zero.
          frontHops += a == 24 && b == 33 ? 1 : 0;
          backHops += a == 17 && b == 33 ? 1 : 0;
        }
        if (walksOver) {
          EXPECT_EQ(route, shortestRoute(maze, from, to)) << seed << ": " << from << " to " << to;
        }
      }
    }
  }
  EXPECT_GT(frontHops, 0);
  EXPECT_GT(backHops, 0);
}

// A 4 by 4 maze numbers its cells 0 to 15, so 16 is the first one outside. A route from a cell to
// itself is not empty but that one cell, with zero steps.
TEST(ShortestRoute, NothingForCellsOutsideTheMaze) {
  const BareMaze carved(4, 4, 4, 3);
  EXPECT_TRUE(shortestRoute(carved.maze(), 0, 16).empty());
  EXPECT_TRUE(shortestRoute(carved.maze(), -1, 5).empty());
  EXPECT_EQ(shortestRoute(carved.maze(), 5, 5), std::vector<int>{5});
}

// The two sides differ, so swapped columns and rows would show. Half of a 5-unit cell is 2.5, so a
// centre computed in whole numbers would miss the tolerance.
TEST(LevelCells, StandWhereTheGeneratorLaysThemOut) {
  LevelSettings level;
  level.xSize = 6;
  level.ySize = 3;
  level.sizeWall = 5;
  const BareMaze carved(level.xSize, level.ySize, level.sizeWall, 1);
  const MazeGenerator& generator = carved.maze();
  EXPECT_EQ(startCell(level), 0);
  EXPECT_EQ(exitCell(level), 17);
  for (int cell = 0; cell < generator.cellCount(); ++cell) {
    const glm::vec3 ours = cellFloorCentre(level, cell);
    const glm::vec3 theirs = generator.cellCentre(cell);
    EXPECT_NEAR(ours.x, theirs.x, 1e-4f) << cell;
    EXPECT_NEAR(ours.y, theirs.y, 1e-4f) << cell;
    EXPECT_NEAR(ours.z, theirs.z, 1e-4f) << cell;
    EXPECT_EQ(generator.cellAt(ours), cell);
  }
}

TEST(RouteMeasure, SameSeedsSameFiguresAndNoRouteBeatsTheCorner) {
  LevelSettings level;
  level.xSize = 8;
  level.ySize = 6;
  level.sizeWall = 4;
  const RouteStats first = measureRoutes(level, 50);
  const RouteStats again = measureRoutes(level, 50);
  EXPECT_EQ(first.medianSteps, again.medianSteps);
  EXPECT_EQ(first.p90Steps, again.p90Steps);
  EXPECT_EQ(first.mazes, 50);
  // Corner to corner takes at least 7 steps across and 5 up, 12 in all, however the walls fall.
  EXPECT_GE(first.shortestSteps, (level.xSize - 1) + (level.ySize - 1));
  EXPECT_LE(first.shortestSteps, first.medianSteps);
  EXPECT_LE(first.medianSteps, first.p75Steps);
  EXPECT_LE(first.p75Steps, first.p90Steps);
  EXPECT_LE(first.p90Steps, first.longestSteps);
  // 11 steps of 4 units at 5.5 units per second: 44 / 5.5 = 8.
  EXPECT_FLOAT_EQ(routeSeconds(first, 11, 5.5f), 8.0f);
}

RouteStats statsOf(int median, int p75, int p90, float cell = 4.0f) {
  RouteStats stats;
  stats.mazes = 100;
  stats.shortestSteps = median / 2;
  stats.medianSteps = median;
  stats.p75Steps = p75;
  stats.p90Steps = p90;
  stats.longestSteps = p90 * 2;
  stats.cellSize = cell;
  return stats;
}

TEST(DerivedLimits, BonusNeedsANearPerfectRunAndOneStarIsEasy) {
  const float speed = 5.5f;
  // For the first figures a typical run takes 8 * 4 / 5.5 = 5.8 s, so the bonus limit must lie
  // between 5.8 and 11.7 s, and the one-star limit above four times 7.27 s, about 29.1 s.
  for (const RouteStats& stats : {statsOf(6, 8, 10), statsOf(40, 48, 56), statsOf(144, 168, 194)}) {
    const DerivedLimits limits = deriveTimeLimits(stats, speed);
    const float typical = routeSeconds(stats, stats.p75Steps, speed);
    const float longer = routeSeconds(stats, stats.p90Steps, speed);
    EXPECT_GT(limits.bonus, typical);             // a perfect run of a typical maze makes it
    EXPECT_LT(limits.bonus, 1.5f * typical + 3);  // a dawdling one does not
    EXPECT_GT(limits.one, 4.0f * longer);         // even a long maze walked with detours
    EXPECT_LT(limits.bonus, limits.three);
    EXPECT_LT(limits.three, limits.two);
    EXPECT_LT(limits.two, limits.one);
  }
}

TEST(DerivedLimits, StayInsideTheClocksHourAndAscending) {
  // The longer run takes 4000 * 4 / 5.5 = 2909 s, and four times that is far beyond an hour.
  // Cutting each limit to 3599 separately could make them equal, which the strict comparisons
  // reject.
  const DerivedLimits limits = deriveTimeLimits(statsOf(3000, 3500, 4000), 5.5f);
  EXPECT_LE(limits.one, 3599);
  EXPECT_LT(limits.two, limits.one);
  EXPECT_LT(limits.three, limits.two);
  EXPECT_LT(limits.bonus, limits.three);
}

TEST(DerivedCoins, GrowWithTheRouteInStepsOfFive) {
  int previousBonus = 0;
  for (const RouteStats& stats : {statsOf(6, 8, 10), statsOf(40, 48, 56), statsOf(144, 168, 194)}) {
    const DerivedCoins coins = deriveCoins(stats, 5.5f);
    const int amounts[] = {coins.zero, coins.one, coins.two, coins.three, coins.bonus};
    for (size_t i = 0; i < std::size(amounts); ++i) {
      EXPECT_EQ(amounts[i] % 5, 0) << i;
      if (i > 0) {
        EXPECT_GT(amounts[i], amounts[i - 1]) << i;
      }
    }
    EXPECT_GT(coins.bonus, previousBonus);
    previousBonus = coins.bonus;
  }
}

TEST(ShippedLevels, LimitsAreMeasuredAndABonusRunIsPossible) {
  // Three steps up from this source file lead to the directory that holds assets. If __FILE__ is
  // relative, the path is resolved from the working directory, so the test then depends on where
  // it is started.
  const auto file =
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets" / "levels.json";
  const LevelTableResult loaded = loadLevelTable(file);
  ASSERT_TRUE(loaded.table) << loaded.error;
  for (const LevelSettings& level : loaded.table->levels) {
    EXPECT_TRUE(level.timeLimitsMeasured) << level.level;
    // The routes are measured afresh, so enlarging a level without raising its stored bonus limit
    // can make this fail.
    const RouteStats stats = measureRoutes(level, 40);
    // The median maze walked at full speed beats the bonus limit.
    EXPECT_LT(routeSeconds(stats, stats.medianSteps, 5.5f), static_cast<float>(level.SecondsForBonusStar))
        << level.level;
  }
}

}  // namespace
}  // namespace mz::maze
