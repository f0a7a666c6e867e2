#include "maze/route_measure.h"

#include <algorithm>
#include <cmath>

#include "maze/bare_maze.h"
#include "maze/level_cells.h"
#include "maze/maze_generator.h"

namespace mz::maze {

namespace {

constexpr int kMaxLimit = 3599;  // the clock wraps after an hour

// One maze of `level`'s size carved with `seed`; the route's length in steps, or -1.
int routeSteps(const LevelSettings& level, uint64_t seed) {
  const BareMaze carved(level.xSize, level.ySize, level.sizeWall, seed, portalDoorways(level));
  const std::vector<int> route = shortestRoute(carved.maze(), startCell(level), exitCell(level), level.portals);
  return route.empty() ? -1 : static_cast<int>(route.size()) - 1;
}

int percentile(const std::vector<int>& sorted, double fraction) {
  const auto index = static_cast<size_t>(std::lround(fraction * static_cast<double>(sorted.size() - 1)));
  return sorted[index];
}

int roundUpTo5(double value) { return static_cast<int>(std::ceil(value / 5.0)) * 5; }

}  // namespace

RouteStats measureRoutes(const LevelSettings& level, int mazes, uint64_t firstSeed) {
  std::vector<int> steps;
  for (int i = 0; i < mazes; ++i) {
    const int length = routeSteps(level, firstSeed + static_cast<uint64_t>(i));
    if (length >= 0) steps.push_back(length);
  }
  RouteStats stats;
  stats.cellSize = static_cast<float>(level.sizeWall);
  if (steps.empty()) return stats;
  std::sort(steps.begin(), steps.end());
  stats.mazes = static_cast<int>(steps.size());
  stats.shortestSteps = steps.front();
  stats.medianSteps = percentile(steps, 0.5);
  stats.p75Steps = percentile(steps, 0.75);
  stats.p90Steps = percentile(steps, 0.9);
  stats.longestSteps = steps.back();
  return stats;
}

float routeSeconds(const RouteStats& stats, int steps, float speed) {
  return speed > 0.0f ? static_cast<float>(steps) * stats.cellSize / speed : 0.0f;
}

DerivedLimits deriveTimeLimits(const RouteStats& stats, float speed) {
  // A perfect run walks the route at full speed (the pilot, cutting corners, manages about 5 %
  // more than the walking speed). The bonus leaves a perfect run of three mazes in four about a
  // tenth to spare, and a second to react; the other stars forgive more and more detours.
  const double typical = routeSeconds(stats, stats.p75Steps, speed);
  const double longer = routeSeconds(stats, stats.p90Steps, speed);
  DerivedLimits limits;
  limits.bonus = static_cast<int>(std::ceil(1.1 * typical + 1.0));
  limits.three = std::max(limits.bonus + 1, static_cast<int>(std::ceil(1.8 * longer + 4.0)));
  limits.two = std::max(limits.three + 1, static_cast<int>(std::ceil(3.0 * longer + 8.0)));
  limits.one = std::max(limits.two + 1, static_cast<int>(std::ceil(5.0 * longer + 15.0)));
  limits.one = std::min(limits.one, kMaxLimit);
  limits.two = std::min(limits.two, limits.one - 1);
  limits.three = std::min(limits.three, limits.two - 1);
  limits.bonus = std::min(limits.bonus, limits.three - 1);
  return limits;
}

DerivedCoins deriveCoins(const RouteStats& stats, float speed) {
  // About one coin per second of a good run on top of a base, so that a finished level is worth
  // roughly one rewarded ad (25 coins) on the first levels and several on the last.
  const double effort = routeSeconds(stats, stats.p90Steps, speed);
  DerivedCoins coins;
  coins.bonus = roundUpTo5(20.0 + 1.0 * effort);
  coins.three = std::min(coins.bonus - 5, roundUpTo5(0.7 * coins.bonus));
  coins.two = std::min(coins.three - 5, roundUpTo5(0.45 * coins.bonus));
  coins.one = std::min(coins.two - 5, roundUpTo5(0.25 * coins.bonus));
  coins.zero = std::max(0, std::min(coins.one - 5, roundUpTo5(0.1 * coins.bonus)));
  return coins;
}

}  // namespace mz::maze
