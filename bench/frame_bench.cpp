// The whole game drawn against its floor (what `mazeline --bench-frame` prints): the largest
// level offscreen at 1280 × 720 with its lawn, interface, character, lights and camera, the
// character walking the pilot's route, each frame finished; beside each frame, in the same run,
// the same walls and floor tiles from one merged buffer with a plain shader, same camera.
#include "app/frame_bench.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/engine/engine.h"
#include "scenes/build_list.h"

namespace {

using namespace mz;

constexpr const char* kLargestLevel = "Level_25";
constexpr int kFrames = 300;

std::filesystem::path assetDir() { return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets"; }

platform::EngineOptions offscreenOptions() {
  platform::EngineOptions options;
  options.headless = false;
  options.offscreen = true;
  options.dataDir = std::filesystem::temp_directory_path() / ("mazeline-frame-bench-" + std::to_string(getpid()));
  options.freshData = true;
  options.seed = 1;
  return options;
}

// Argument: the quality level (0 Low, 1 Medium, 2 High).
void BM_WholeGameFrameVersusFloor(benchmark::State& state) {
  platform::Engine engine(offscreenOptions());
  if (!engine.init() || !scenes::registerBuildList(engine, assetDir()) || !engine.scenes().load(kLargestLevel))
    return state.SkipWithError("no offscreen OpenGL or no level");
  engine.scenes().applyPendingLoad(engine);
  engine.renderer().setQualityLevel(static_cast<int>(state.range(0)));
  app::FrameBenchOutcome outcome;
  for (auto _ : state) outcome = app::measureFrameAgainstFloor(engine, kFrames);
  if (!outcome.figures) return state.SkipWithError(outcome.problem.c_str());
  const app::FrameBenchFigures& f = *outcome.figures;
  state.counters["frame_ms"] = f.frameMedianMs;
  state.counters["frame_p95_ms"] = f.frameP95Ms;
  state.counters["floor_ms"] = f.floorMedianMs;
  state.counters["floor_p95_ms"] = f.floorP95Ms;
  state.counters["ratio"] = f.frameMedianMs / f.floorMedianMs;
  state.SetLabel(std::string(engine.renderer().qualityLevelName(static_cast<int>(state.range(0)))));
  engine.shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(engine.options().dataDir, ignored);
}
BENCHMARK(BM_WholeGameFrameVersusFloor)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
