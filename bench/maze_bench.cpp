// Building and carving a maze with its scene objects, beside instancing the same number of
// objects without a carve (the baseline), for 10 × 10, 30 × 30 and 100 × 100 cells.
#include <benchmark/benchmark.h>

#include <memory>

#include "maze/maze_generator.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/timers.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace {

using mz::platform::SceneObject;
using mz::platform::World;

// Times a maze being laid out and carved against plain instancing of the same number of pieces.
// Each iteration gets a new Scene, built and destroyed while the timer is paused, so only the work
// under test is counted. Both benchmarks hand their cell count to the complexity fit, which makes
// their growth comparable across sizes.
constexpr int kSizeWall = 4;

struct Scene {
  mz::platform::Time time;
  // The queue refers to time and the world points to the queue, so this declaration order makes
  // each outlive its user.
  mz::platform::TimerQueue timers{time};
  World world{nullptr, &timers};
  SceneObject* wall = nullptr;
  SceneObject* floor = nullptr;

  Scene() {
    wall = &world.create("wall");
    wall->setActive(false);
    floor = &world.create("floor");
    floor->setActive(false);
  }
};

void BM_MazeBuildAndCarve(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  // Seeded once and not reset between iterations, so successive carves continue one repeatable
  // sequence.
  mz::platform::Random random(1);
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<Scene>();
    auto& generator = scene->world.create("MazeGenerator").addComponent<mz::maze::MazeGenerator>();
    generator.xSize = side;
    generator.ySize = side;
    generator.sizeWall = kSizeWall;
    generator.wall = scene->wall->ref();
    generator.floor = scene->floor->ref();
    generator.random = &random;
    state.ResumeTiming();

    scene->world.runStarts();  // Create(): lay out, carve, move
    // Kept inside the timing so that disposing of the removed pieces counts towards the carve.
    scene->world.flushDestroyed();

    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["cells"] = side * side;
  // N is the number of cells, not the side, so work proportional to the area is fitted as linear.
  state.SetComplexityN(side * side);
}

// The same pieces and tiles instanced and shown, nothing removed.
void BM_BaselineInstanceOnly(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  // Two orientations of side × (side + 1) pieces each: side 10 gives 220 pieces and 100 tiles.
  const int pieces = side * (side + 1) * 2;
  const int tiles = side * side;
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<Scene>();
    state.ResumeTiming();

    World& world = scene->world;
    world.beginBuild();
    SceneObject& maze = world.create("Maze");
    for (int i = 0; i < pieces; ++i) {
      world.instantiate(*scene->wall, {float(i), 0, 0}, mz::platform::eulerDegrees(0, 90, 0), &maze).setActive(true);
    }
    SceneObject& floor = world.create("Floor");
    for (int i = 0; i < tiles; ++i) {
      world.instantiate(*scene->floor, {float(i), 0, 0}, mz::platform::eulerDegrees(90, 0, 0), &floor).setActive(true);
    }
    world.endBuild();

    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["cells"] = tiles;
  state.SetComplexityN(tiles);
}

BENCHMARK(BM_MazeBuildAndCarve)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_BaselineInstanceOnly)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
