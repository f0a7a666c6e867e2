/*
 * Times the game's frame and a bare drawing of the same maze in turn, then reduces both series to
 * medians and 95th percentiles. The pilot drives the level and calls back for each step, where the
 * pair is measured from one camera, so both series have the same length and see the same views.
 */
#include "app/frame_bench.h"

#include <strings.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/level_autopilot.h"
#include "maze/maze_generator.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/floor_frame.h"
#include "scenes/maze_dressing.h"

namespace mz::app {
namespace {

// A fixed step makes the game advance equally per frame, however long the drawing takes.
constexpr double kVirtualFrameSeconds = 1.0 / 60.0;
// Frames left out of the figures: shader variants compile and the shadow map is first drawn.
constexpr int kWarmUpFrames = 10;

double millisecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Takes its own copy because nth_element reorders it. The samples must not be empty, since size()
// - 1 would wrap. For 600 samples the median is index 299 (0.5 * 599, cut) and the 95th percentile
// index 569.
double percentile(std::vector<double> samples, double fraction) {
  const auto at = samples.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), at, samples.end());
  return *at;
}

}  // namespace

FrameBenchOutcome measureFrameAgainstFloor(platform::Engine& engine, int frames) {
  platform::Renderer& renderer = engine.renderer();
  if (renderer.headless()) return {std::nullopt, "--bench-frame needs drawn frames, not --headless"};
  for (int i = 0; i < 2; ++i) engine.frame(kVirtualFrameSeconds);  // built at the end of the first, started next
  const platform::CompRef<scenes::MazeBake> maze = engine.world().findComponent<scenes::MazeBake>();
  // The maze can be missing in a scene that is no level, and its generator may be unset, so both
  // are tested before the floor is built from them.
  if (!maze || !maze->generator)
    return {std::nullopt, "--bench-frame needs a level, not " + engine.scenes().activeName()};
  platform::FloorFrame floor(renderer, scenes::carvedMazeItems(*maze->generator, maze->looks));

  std::vector<double> game, bare;
  game.reserve(static_cast<size_t>(frames));
  bare.reserve(static_cast<size_t>(frames));
  int drawn = 0;
  const auto frameAndFloor = [&] {
    const double frameMs = millisecondsOf([&] {
      engine.frame(kVirtualFrameSeconds);
      // Waiting inside the timed part charges the frame with its drawing work as well as with
      // issuing it.
      renderer.finish();
    });
    const platform::Camera* camera = platform::Camera::main(engine.world());
    // Leaves before either figure is stored, so `game` and `bare` stay paired.
    if (!camera) return;
    const glm::ivec2 screen = renderer.screenSize();
    const glm::mat4 viewProjection =
        camera->projectionMatrix(static_cast<float>(screen.x) / static_cast<float>(screen.y)) * camera->viewMatrix();
    // The sun direction comes from the frame just drawn, so this has to follow engine.frame.
    const double floorMs =
        millisecondsOf([&] { floor.draw(viewProjection, renderer.lastFrame().sun.direction, screen); });
    if (++drawn <= kWarmUpFrames) return;
    game.push_back(frameMs);
    bare.push_back(floorMs);
  };
  // The time covers the warm-up too: 600 frames ask for 610 / 60, about 10.17 virtual seconds.
  pilotToExit(engine, (frames + kWarmUpFrames) * kVirtualFrameSeconds, frameAndFloor);
  if (game.empty()) return {std::nullopt, "--bench-frame drew no frame of the level"};
  FrameBenchFigures figures;
  figures.frameMedianMs = percentile(game, 0.5);
  figures.frameP95Ms = percentile(game, 0.95);
  figures.floorMedianMs = percentile(bare, 0.5);
  figures.floorP95Ms = percentile(bare, 0.95);
  figures.frames = static_cast<int>(game.size());
  return {figures, {}};
}

std::string frameBenchLine(const FrameBenchFigures& f) {
  char line[160];
  // The lower bound on the floor time avoids a division by zero in the ratio.
  std::snprintf(line, sizeof line, "frame %.2f floor %.2f ratio %.2f p95 frame %.2f floor %.2f frames %d",
                f.frameMedianMs, f.floorMedianMs, f.frameMedianMs / std::max(f.floorMedianMs, 1e-6), f.frameP95Ms,
                f.floorP95Ms, f.frames);
  return line;
}

std::optional<int> qualityLevelNamed(const platform::Renderer& renderer, const std::string& name) {
  for (int i = 0; i < renderer.qualityLevelCount(); ++i) {
    // Names match without regard to case. An index has to be written as to_string writes it, so
    // "1" matches and "01" does not.
    if (strcasecmp(std::string(renderer.qualityLevelName(i)).c_str(), name.c_str()) == 0 || name == std::to_string(i))
      return i;
  }
  return std::nullopt;
}

}  // namespace mz::app
