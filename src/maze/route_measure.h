// Star limits and coin amounts from the routes a level's mazes ask for: many mazes of the level's
// size are generated with the seeded generator, the shortest route from the start to the exit is
// measured in each, and the limits follow from the route times at the character's walking speed
// (docs/levels.md has the method and the table).
#pragma once

#include <cstdint>
#include <vector>

#include "maze/level_settings.h"

namespace mz::maze {

struct RouteStats {
  int mazes = 0;
  // Route lengths in cells walked (start and exit cell count as one step apart when neighbours).
  int shortestSteps = 0;
  int medianSteps = 0;
  int p75Steps = 0;
  int p90Steps = 0;
  int longestSteps = 0;
  float cellSize = 0.0f;  // world units per step
};

// Generates `mazes` mazes of `level`'s size with seeds `firstSeed`, `firstSeed` + 1, ...
RouteStats measureRoutes(const LevelSettings& level, int mazes, uint64_t firstSeed = 1);

// Seconds of a route of `steps` cells at `speed` world units per second.
float routeSeconds(const RouteStats& stats, int steps, float speed);

struct DerivedLimits {
  int bonus = 0, three = 0, two = 0, one = 0;
};
// The bonus star needs a near-perfect run on all but the longer mazes; one star is easy. Strictly
// ascending, whole seconds, within the clock's hour.
DerivedLimits deriveTimeLimits(const RouteStats& stats, float speed);

struct DerivedCoins {
  int zero = 0, one = 0, two = 0, three = 0, bonus = 0;
};
// Pays for the effort a level asks: grows with its route, in steps of 5, strictly ascending.
DerivedCoins deriveCoins(const RouteStats& stats, float speed);

}  // namespace mz::maze
