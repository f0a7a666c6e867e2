// Building a level of each size the loader accepts, up to 200 × 200 cells: the largest level's
// settings with only its sides changed, loaded in a headless engine (the old scene torn down, the
// new one built) and its first frame (carve, bake of collision and draw batches). The growth
// exponent between two sizes is log(t2 / t1) / log(N2 / N1) in the number of cells N.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "maze/level_settings.h"
#include "platform/engine/engine.h"
#include "scenes/build_list.h"
#include "startscene/game_links.h"

namespace {

using namespace mz;

constexpr int kLargestLevel = 25;

std::filesystem::path levelsFile() {
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets" / "levels.json";
}

platform::EngineOptions headlessOptions() {
  platform::EngineOptions options;
  options.dataDir = std::filesystem::temp_directory_path() / ("mazeline-size-bench-" + std::to_string(getpid()));
  options.freshData = true;
  options.seed = 1;
  return options;
}

// Argument: cells per side.
void BM_BuildLevelOfSide(benchmark::State& state) {
  maze::LevelTableResult levels = maze::loadLevelTable(levelsFile());
  if (!levels.table) return state.SkipWithError(levels.error.c_str());
  maze::LevelSettings& largest = levels.table->levels[kLargestLevel - 1];
  largest.xSize = largest.ySize = static_cast<int>(state.range(0));
  platform::Engine engine(headlessOptions());
  if (!engine.init()) return state.SkipWithError("the engine did not start");
  scenes::registerBuildList(engine, *levels.table, startscene::GameLinks{});
  const std::string scene = "Level_" + std::to_string(kLargestLevel);
  for (auto _ : state) {
    engine.scenes().load(scene);
    engine.frame(1.0 / 60.0);  // builds the scene at its end
    engine.frame(1.0 / 60.0);  // starts it: carves the maze and bakes it
  }
  state.counters["cells"] = static_cast<double>(state.range(0) * state.range(0));
  engine.shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(engine.options().dataDir, ignored);
}
BENCHMARK(BM_BuildLevelOfSide)->Arg(30)->Arg(50)->Arg(100)->Arg(141)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
