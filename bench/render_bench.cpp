// A drawn 1280 × 720 frame of a 30 × 30 maze (wall boxes and floor from the static batch, sun with
// shadows, sky, fog) on the offscreen GL surface, beside the baseline of the same run: the same
// wall and floor boxes merged into one static vertex buffer, drawn with one plain textured,
// sun-lit shader in one call and nothing else. Skipped where no offscreen OpenGL can be had.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/floor_frame.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_math.h"
#include "platform/render/renderer.h"
#include "platform/render/sample_scene.h"
#include "platform/render/static_batcher.h"

namespace {

using namespace mz::platform;

// The game's renderer with the sample maze baked, and its floor.
struct MazeScene {
  World world;
  std::unique_ptr<Renderer> renderer;
  SampleMaze maze;
  SceneObject* mover = nullptr;  // a dynamic shadow caster, shown only by the moving variant
  std::unique_ptr<FloorFrame> baseline;

  MazeScene() {
    RendererOptions options;
    options.headless = false;
    options.offscreen = true;
    options.width = 1280;
    options.height = 720;
    renderer = Renderer::create(options);
    if (!renderer->ok()) return;
    renderer->attach(world);
    maze = buildSampleMaze(world, *renderer);
    SceneObject* const roots[] = {maze.root};
    baseline = std::make_unique<FloorFrame>(*renderer, roots);
    StaticBatcher::bake(*maze.root);
    mover = &world.create("Mover");
    mover->addComponent<MeshRenderer>(renderer->builtinMesh(BuiltinMesh::Capsule), maze.wallMaterial);
    mover->setActive(false);
  }

  void drawBaseline() {
    const Camera& camera = *maze.camera->getComponent<Camera>();
    const glm::mat4 viewProjection = camera.projectionMatrix(1280.0f / 720.0f) * camera.viewMatrix();
    baseline->draw(viewProjection, maze.sun->forward(), {1280, 720});
  }

  void drawGame() {
    renderer->renderFrame(world);
    renderer->finish();
  }
};

MazeScene* scene() {
  static std::unique_ptr<MazeScene> instance = std::make_unique<MazeScene>();
  return instance->renderer->ok() ? instance.get() : nullptr;
}

void reportDrawCalls(benchmark::State& state, const Renderer& renderer) {
  const FrameStats& stats = renderer.lastFrame().stats;
  state.counters["draw_calls"] = stats.drawCalls();
  state.counters["scene_calls"] = stats.sceneDrawCalls;
  state.counters["shadow_calls"] = stats.shadowDrawCalls;
}

// Argument: the quality level (0 Low, 1 Medium with shadows, 2 High with soft shadows and MSAA).
void BM_RenderMazeFrame(benchmark::State& state) {
  MazeScene* s = scene();
  if (!s) return state.SkipWithError("no offscreen OpenGL");
  s->renderer->setQualityLevel(static_cast<int>(state.range(0)));
  for (int i = 0; i < 3; ++i) s->drawGame();
  for (auto _ : state) s->drawGame();
  reportDrawCalls(state, *s->renderer);
  state.SetLabel(std::string(s->renderer->qualityLevelName(static_cast<int>(state.range(0)))));
}
BENCHMARK(BM_RenderMazeFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// As above on Medium with one dynamic caster moving every frame, so the shadow map is redrawn.
void BM_RenderMazeFrameMovingCaster(benchmark::State& state) {
  MazeScene* s = scene();
  if (!s) return state.SkipWithError("no offscreen OpenGL");
  s->renderer->setQualityLevel(1);
  s->mover->setActive(true);
  float t = 0;
  for (auto _ : state) {
    t += 0.05f;
    s->mover->setLocalPosition({10.0f + t, 1.0f, 10.0f});
    s->drawGame();
  }
  reportDrawCalls(state, *s->renderer);
  s->mover->setActive(false);
}
BENCHMARK(BM_RenderMazeFrameMovingCaster)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two frames interleaved, so that the load of a shared machine hits both alike: medians of
// each and their ratio (the budget is 1.3). Arguments: the quality level, and 1 to move a shadow
// caster (the character) every frame.
void BM_RenderMazeVersusBaseline(benchmark::State& state) {
  MazeScene* s = scene();
  if (!s) return state.SkipWithError("no offscreen OpenGL");
  s->renderer->setQualityLevel(static_cast<int>(state.range(0)));
  const bool moving = state.range(1) != 0;
  s->mover->setActive(moving);
  float t = 0;
  const auto drawGame = [&] {
    if (moving) s->mover->setLocalPosition({10.0f + std::sin(t += 0.05f), 1.0f, 10.0f});
    s->drawGame();
  };
  for (int i = 0; i < 3; ++i) drawGame(), s->drawBaseline();
  std::vector<double> game, baseline;
  const auto timed = [](auto&& draw) {
    const auto start = std::chrono::steady_clock::now();
    draw();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  for (auto _ : state) {
    game.push_back(timed(drawGame));
    baseline.push_back(timed([&] { s->drawBaseline(); }));
  }
  const auto median = [](std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };
  const double g = median(game), b = median(baseline);
  state.counters["game_ms"] = g;
  state.counters["baseline_ms"] = b;
  state.counters["ratio"] = g / b;
  reportDrawCalls(state, *s->renderer);
  state.SetLabel(std::string(s->renderer->qualityLevelName(static_cast<int>(state.range(0)))) +
                 (moving ? ", moving caster" : ""));
  s->mover->setActive(false);
}
BENCHMARK(BM_RenderMazeVersusBaseline)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Extra views drawn through render textures, shown (`on`) or not: each a camera into its own
// target and, in view of the main camera, a quad showing that target.
struct ExtraViews {
  SceneObject* root = nullptr;

  void add(MazeScene& s, const glm::ivec2& size, const glm::vec3& eye, const glm::vec3& look, const glm::vec3& quadAt,
           bool topDown) {
    Renderer& renderer = *s.renderer;
    const RenderTargetHandle target = renderer.createRenderTarget(size.x, size.y);
    SceneObject& view = s.world.create("View", root);
    view.setWorldPosition(eye);
    view.setWorldRotation(lookRotation(look - eye, topDown ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0)));
    auto& camera = view.addComponent<Camera>();
    camera.target = target;
    camera.depth = -1.0f;
    camera.cullingMask = ~kSurfaceLayer;
    if (topDown) {
      camera.projection = Projection::Orthographic;
      camera.orthographicSize = 20.0f;
    } else {
      // As a portal's view: clipped at the receiving portal's plane a few metres ahead.
      const glm::vec3 ahead = glm::normalize(look - eye);
      const glm::vec3 plane = eye + 3.0f * ahead;
      camera.clipPlane = glm::vec4(ahead, -glm::dot(ahead, plane));
    }
    MaterialDesc surfaceLook;
    surfaceLook.texture = renderer.renderTargetTexture(target);
    surfaceLook.uvMode = topDown ? UvMode::Mesh : UvMode::Screen;
    surfaceLook.unlit = true;
    SceneObject& quad = s.world.create("Surface", root);
    quad.setWorldPosition(quadAt);
    quad.setWorldRotation(lookRotation(quadAt - s.maze.camera->worldPosition()));
    quad.setLocalScale({3.2f, 3.2f, 1.0f});
    auto& shown =
        quad.addComponent<MeshRenderer>(renderer.builtinMesh(BuiltinMesh::Quad), renderer.createMaterial(surfaceLook));
    shown.layers = kSurfaceLayer;
    // A portal's view draws only under its surface; the mini-map's is seen whole on its card.
    if (!topDown) camera.shownOn = &shown;
  }

  static constexpr uint32_t kSurfaceLayer = 1u << 2;
};

// The frame with the views on against the same frame without them, interleaved, medians and
// their ratio. Argument 0: two portals in view, each with a screen-sized view (budget 1.6);
// 1: the mini-map's top-down view into 256 × 256 on a quad near the camera (budget 1.25).
void BM_RenderViewsVersusWithout(benchmark::State& state) {
  MazeScene* s = scene();
  if (!s) return state.SkipWithError("no offscreen OpenGL");
  s->renderer->setQualityLevel(1);
  ExtraViews views;
  views.root = &s->world.create("Views");
  if (state.range(0) == 0) {
    views.add(*s, {1280, 720}, {70.0f, 1.6f, 70.0f}, {90.0f, 1.6f, 100.0f}, {14.0f, 1.6f, 10.0f}, false);
    views.add(*s, {1280, 720}, {100.0f, 1.6f, 40.0f}, {60.0f, 1.6f, 60.0f}, {22.0f, 1.6f, 20.0f}, false);
  } else {
    views.add(*s, {256, 256}, {20.0f, 40.0f, 20.0f}, {20.0f, 0.0f, 20.0f}, {6.0f, 4.0f, 2.0f}, true);
  }
  const auto timed = [&](bool on) {
    views.root->setActive(on);
    const auto start = std::chrono::steady_clock::now();
    s->drawGame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  for (int i = 0; i < 3; ++i) timed(true), timed(false);
  std::vector<double> with, without;
  for (auto _ : state) {
    with.push_back(timed(true));
    without.push_back(timed(false));
  }
  const auto median = [](std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };
  const double w = median(with), b = median(without);
  state.counters["with_ms"] = w;
  state.counters["without_ms"] = b;
  state.counters["ratio"] = w / b;
  state.SetLabel(state.range(0) == 0 ? "two portals in view" : "mini-map view");
  s->world.destroy(*views.root);
}
BENCHMARK(BM_RenderViewsVersusWithout)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Baking the 30 × 30 maze's walls and floor into the static batch (part of building a level).
void BM_RenderBakeMaze(benchmark::State& state) {
  RendererOptions options;  // headless: the merge itself, without the upload
  std::unique_ptr<Renderer> renderer = Renderer::create(options);
  std::unique_ptr<World> world;
  for (auto _ : state) {
    state.PauseTiming();
    world = std::make_unique<World>();  // the last one goes here, outside the timing
    renderer->attach(*world);
    const SampleMaze maze = buildSampleMaze(*world, *renderer);
    state.counters["pieces"] = maze.wallCount + 1;
    state.ResumeTiming();
    StaticBatcher::bake(*maze.root);
  }
  world.reset();
}
BENCHMARK(BM_RenderBakeMaze)->Unit(benchmark::kMillisecond);

void BM_RenderBaselineMergedBuffer(benchmark::State& state) {
  MazeScene* s = scene();
  if (!s) return state.SkipWithError("no offscreen OpenGL");
  for (int i = 0; i < 3; ++i) s->drawBaseline();
  for (auto _ : state) s->drawBaseline();
  state.counters["draw_calls"] = 1;
}
BENCHMARK(BM_RenderBaselineMergedBuffer)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
