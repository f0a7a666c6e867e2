// The ghost's work in a frame: the pose on an hour-long track at a clock that runs forward, and
// the figure (the character's eleven parts) moved there. The budget is 0.1 ms a frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "level/ghost_runner.h"
#include "level/time_display.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/timers.h"
#include "platform/core/world.h"

namespace {

using mz::platform::SceneObject;

constexpr int kFigureParts = 11;

void BM_GhostFrame(benchmark::State& state) {
  mz::platform::Time time;
  mz::platform::TimerQueue timers{time};
  mz::platform::World world{nullptr, &timers};
  SceneObject& ghost = world.create("Ghost");
  SceneObject& figure = world.create("GhostFigure", &ghost);
  for (int i = 0; i < kFigureParts; ++i) world.create("Part", &figure);
  auto& clock = world.create("Clock").addComponent<mz::level::TimeDisplay>();
  auto& runner = ghost.addComponent<mz::level::GhostRunner>();
  runner.Clock = &clock;
  runner.Figure = figure.ref();
  std::vector<mz::level::GhostSample> track(72000);
  for (size_t i = 0; i < track.size(); ++i) {
    const float t = static_cast<float>(i) * mz::level::kGhostSampleSeconds;
    track[i] = {t, {t * 0.1f, -2.0f, t * 0.05f}, t};
  }
  runner.setTrack(std::move(track));
  for (auto _ : state) {
    clock.theTime += 1.0f / 60.0f;
    if (clock.theTime > 3600.0f) clock.theTime = 0.0f;
    runner.onLateFrame();
    benchmark::DoNotOptimize(figure.worldPosition());
  }
}
BENCHMARK(BM_GhostFrame);

}  // namespace
