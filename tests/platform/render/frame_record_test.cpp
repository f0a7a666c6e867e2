// What the headless backend records of a frame: the same plan the GL backend draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_data.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sample_scene.h"
#include "platform/render/static_batcher.h"
#include "render_test_support.h"

namespace mz::platform::testing {
namespace {

// Builds small scenes in a headless renderer and reads back the record of each frame. Objects are
// made through the helpers, frame() draws them, and viewDraws() picks out one view's commands.
class FrameRecordTest : public RenderTest {
 protected:
  void SetUp() override {
    // Must come first, since the material is created in the renderer that this sets up.
    makeHeadless();
    material_ = renderer_->createMaterial({});
  }

  // By default the camera stands at z = -10 and looks along +z, so a cube at z = 5 is 15 m ahead
  // of it.
  SceneObject& camera(const char* name, float depth = 0, glm::vec3 at = {0, 1, -10}) {
    SceneObject& o = world_->create(name);
    o.setLocalPosition(at);
    o.addComponent<Camera>().depth = depth;
    return o;
  }

  // An empty handle means the shared material_, so cubes made without one can be drawn together.
  MeshRenderer& cube(glm::vec3 at, MaterialHandle material = {}) {
    SceneObject& o = world_->create("Cube");
    o.setLocalPosition(at);
    return o.addComponent<MeshRenderer>(renderer_->builtinMesh(BuiltinMesh::Cube), material ? material : material_);
  }

  // Returns the renderer's own record, not a copy. Take out the values to be compared before
  // calling frame() again.
  const FrameRecord& frame() {
    renderer_->renderFrame(*world_);
    return renderer_->lastFrame();
  }

  // The view's opaque and transparent draw commands.
  std::vector<DrawCommand> viewDraws(const FrameRecord& f, size_t view = 0) {
    // The frame keeps the draws of its passes in one array, and a view is a range in it. at()
    // throws if the view was not drawn, rather than reading past the end.
    const ViewRecord& v = f.views.at(view);
    return {f.draws.begin() + v.firstDraw, f.draws.begin() + v.firstDraw + v.drawCount};
  }

  MaterialHandle material_;
};

TEST_F(FrameRecordTest, RepeatedMeshesDrawInstanced) {
  camera("Camera");
  for (int i = 0; i < 10; ++i) cube({static_cast<float>(i) - 5, 0, 5});
  const MaterialHandle red = renderer_->createMaterial({{1, 0, 0, 1}});
  cube({0, 2, 5}, red);
  const auto draws = viewDraws(frame());
  // One call for the ten cubes that share mesh and material and one for the red cube. The
  // instances are summed because the order of the two calls does not matter here.
  ASSERT_EQ(draws.size(), 2u);
  uint32_t instances = 0;
  for (const DrawCommand& d : draws) {
    EXPECT_EQ(d.mesh, renderer_->builtinMesh(BuiltinMesh::Cube));
    instances += d.instanceCount;
  }
  EXPECT_EQ(instances, 11u);
  EXPECT_EQ(renderer_->lastFrame().stats.sceneDrawCalls, 2);
  EXPECT_EQ(renderer_->lastFrame().instances.size(), 11u);
}

TEST_F(FrameRecordTest, ASmallRoundThingOnScreenDrawsItsCoarseStandIn) {
  // The builtin sphere (bounds 1.73 across) seen at 1280 × 720 under a 60° field of view: about
  // 1080 / distance pixels across; its stand-in takes over below 64.
  camera("Camera", 0, {0, 0, 0});
  const MeshHandle sphere = renderer_->builtinMesh(BuiltinMesh::Sphere);
  const MeshHandle coarse = renderer_->mesh(sphere)->coarse;
  ASSERT_TRUE(renderer_->alive(coarse));
  EXPECT_LT(renderer_->mesh(coarse)->data.indices.size(), renderer_->mesh(sphere)->data.indices.size() / 3);
  struct Case {
    float distance;
    bool coarse;
  };
  // By that formula 15 m gives 72 pixels, still the fine mesh, and 20 m gives 54, the coarse one;
  // 5 m and 60 m lie well to either side of the switch.
  for (const Case c : {Case{5, false}, Case{15, false}, Case{20, true}, Case{60, true}}) {
    SceneObject& ball = world_->create("Ball");
    ball.setLocalPosition({0, 0, c.distance});
    ball.addComponent<MeshRenderer>(sphere, material_);
    const auto draws = viewDraws(frame());
    ASSERT_EQ(draws.size(), 1u) << c.distance;
    EXPECT_EQ(draws[0].mesh, c.coarse ? coarse : sphere) << c.distance;
    world_->destroy(ball);
    // Takes the ball out of the world now, so that the next round has a single draw to look at.
    world_->flushDestroyed();
  }
}

TEST_F(FrameRecordTest, AMeshTakesItsStandInWithItWhenFreed) {
  const MeshHandle fine = renderer_->createMesh(meshes::sphere(), meshes::sphere(6, 4), 100.0f);
  const MeshHandle coarse = renderer_->mesh(fine)->coarse;
  ASSERT_TRUE(renderer_->alive(coarse));
  EXPECT_TRUE(renderer_->freeMesh(fine));
  EXPECT_FALSE(renderer_->alive(coarse));
}

TEST_F(FrameRecordTest, HiddenDisabledAndUnseenThingsAreNotDrawn) {
  camera("Camera");
  MeshRenderer& seen = cube({0, 0, 5});
  MeshRenderer& hiddenObject = cube({1, 0, 5});
  MeshRenderer& disabled = cube({2, 0, 5});
  cube({0, 0, -30});  // behind the camera
  cube({500, 0, 5});  // far to the side
  // Two different switches, the object's and the component's; each must be enough to keep the cube
  // out.
  hiddenObject.object().setActive(false);
  disabled.setEnabled(false);
  const auto draws = viewDraws(frame());
  ASSERT_EQ(draws.size(), 1u);
  ASSERT_EQ(draws[0].instanceCount, 1u);
  // firstInstance points into the frame's shared list of matrices. Comparing the matrix shows that
  // the cube left is the right one, not just that one is left.
  EXPECT_EQ(renderer_->lastFrame().instances[draws[0].firstInstance], seen.object().worldMatrix());
  // Shown again, it is drawn again.
  hiddenObject.object().setActive(true);
  // Two, not three: the cube with the disabled component stays out.
  EXPECT_EQ(viewDraws(frame())[0].instanceCount, 2u);
}

TEST_F(FrameRecordTest, ADestroyedRendererLeavesTheRegistry) {
  camera("Camera");
  MeshRenderer& doomed = cube({0, 0, 5});
  cube({1, 0, 5});
  EXPECT_EQ(renderer_->registry().renderers.size(), 2u);
  world_->destroy(doomed.object());
  // The registry is checked after the flush, when the destroyed object is really gone from the
  // world.
  world_->flushDestroyed();
  EXPECT_EQ(renderer_->registry().renderers.size(), 1u);
  EXPECT_EQ(viewDraws(frame())[0].instanceCount, 1u);
}

TEST_F(FrameRecordTest, ACopyRegistersOnItsOwn) {
  camera("Camera");
  MeshRenderer& original = cube({0, 0, 5});
  SceneObject& copy = world_->instantiate(original.object(), {1, 0, 5}, {1, 0, 0, 0});
  EXPECT_EQ(renderer_->registry().renderers.size(), 2u);
  // The registry holds only active renderers. With the original hidden, the entry that remains
  // must be the copy's own.
  original.object().setActive(false);
  EXPECT_EQ(renderer_->registry().renderers.size(), 1u);
  EXPECT_EQ(renderer_->registry().renderers[0], copy.getComponent<MeshRenderer>());
}

TEST_F(FrameRecordTest, CamerasDrawRenderTexturesFirstThenByDepth) {
  // Made in an order unlike the expected one. Portal has the greatest depth but draws first
  // because it fills a texture; Main at 0 and Overlay at 5 follow. Off would lead the screen
  // cameras at -1, but it is disabled.
  SceneObject& overlay = camera("Overlay", 5);
  SceneObject& main = camera("Main", 0);
  SceneObject& portal = camera("Portal", 10);
  SceneObject& off = camera("Off", -1);
  const RenderTargetHandle target = renderer_->createRenderTarget(256, 128);
  portal.getComponent<Camera>()->target = target;
  off.getComponent<Camera>()->setEnabled(false);
  const FrameRecord& f = frame();
  ASSERT_EQ(f.views.size(), 3u);
  EXPECT_EQ(f.views[0].camera, portal.getComponent<Camera>());
  // A camera with a target takes the texture's size for its viewport, not the screen's.
  EXPECT_EQ(f.views[0].viewport, glm::ivec4(0, 0, 256, 128));
  EXPECT_EQ(f.views[1].camera, main.getComponent<Camera>());
  EXPECT_EQ(f.views[2].camera, overlay.getComponent<Camera>());
  EXPECT_EQ(f.views[1].viewport, glm::ivec4(0, 0, 1280, 720));
  // A released render texture takes its camera's picture with it.
  renderer_->freeRenderTarget(target);
  EXPECT_EQ(frame().views.size(), 2u);
}

TEST_F(FrameRecordTest, ASlowRenderTextureCameraDrawsEveryNthFrameAndWhenEnabled) {
  camera("Main");
  Camera& map = *camera("Map").getComponent<Camera>();
  const RenderTargetHandle target = renderer_->createRenderTarget(64, 64);
  map.target = target;
  map.drawEvery = 3;
  std::vector<size_t> views;
  for (int i = 0; i < 7; ++i) views.push_back(frame().views.size());
  // Main draws in all seven frames; Map joins in frames 0, 3 and 6, which makes two views.
  EXPECT_EQ(views, (std::vector<size_t>{2, 1, 1, 2, 1, 1, 2}));
  map.setEnabled(false);
  // The next frame, number 7, would be one that Map skips; enabling it again makes it draw at
  // once.
  map.setEnabled(true);
  EXPECT_EQ(frame().views.size(), 2u);
  // On the screen it draws every frame: nothing would keep its picture.
  map.target = {};
  // Asked twice in a row, since a camera that still skipped frames would miss at least one of the
  // two.
  EXPECT_EQ(frame().views.size(), 2u);
  EXPECT_EQ(frame().views.size(), 2u);
  renderer_->freeRenderTarget(target);
}

// A portal's view: a camera into a screen-sized texture shown on a 2 m quad in screen space.
TEST_F(FrameRecordTest, AViewShownOnASurfaceDrawsOnlyUnderItAndNotWhileItIsOutOfSight) {
  camera("Main");  // at (0, 1, -10) looking along +z
  SceneObject& surface = world_->create("Surface");
  surface.setLocalPosition({0, 1, 0});
  surface.setLocalScale({2, 2, 1});
  auto& shown = surface.addComponent<MeshRenderer>(renderer_->builtinMesh(BuiltinMesh::Quad), material_);
  shown.layers = 2;
  Camera& portal = *camera("Portal", -1).getComponent<Camera>();
  // The surface is on layer 2, outside this mask, so the portal's view holds the two cubes and not
  // the quad itself.
  portal.cullingMask = 1;
  const RenderTargetHandle target = renderer_->createRenderTarget(1280, 720);
  portal.target = target;
  cube({0, 1, 5});  // behind the surface, seen through it
  cube({6, 1, 5});  // in the portal camera's view, beside the surface

  EXPECT_EQ(frame().views.at(0).scissor, glm::ivec4(0));  // not shown on anything: all of it
  // The cubes share mesh and material, so both are instances of a single command.
  EXPECT_EQ(viewDraws(renderer_->lastFrame()).at(0).instanceCount, 2u);

  // From here on the portal's view is limited to the part of the screen that the surface covers.
  portal.shownOn = &shown;
  const FrameRecord& f = frame();
  ASSERT_EQ(f.views.size(), 2u);
  // The quad's 1 m half-size at 10 m under a 60° view is 0.173 of the screen's half-height.
  const glm::ivec4 scissor = f.views[0].scissor;
  // The scissor is left, bottom, width and height. The surface lies straight ahead of the main
  // camera, so its middle is that of the 1280 × 720 screen.
  EXPECT_NEAR(scissor.x + scissor.z * 0.5f, 640.0f, 1.0f);
  EXPECT_NEAR(scissor.y + scissor.w * 0.5f, 360.0f, 1.0f);
  // About 125 pixels high, and as wide because the quad is square; the tolerance leaves room for
  // rounding and a small margin.
  EXPECT_NEAR(scissor.w, 0.1732f * 720.0f, 6.0f);
  EXPECT_NEAR(scissor.z, 0.1732f * 720.0f, 6.0f);
  // At 15 m the sight through the surface reaches only 1.5 m to the side, and this cube starts at
  // 5.5 m.
  EXPECT_EQ(viewDraws(f).at(0).instanceCount, 1u);  // the cube beside it is culled

  surface.setLocalPosition({0, 1, -20});  // behind the main camera
  EXPECT_EQ(frame().views.size(), 1u);
  // Back in sight first, so that the disabled renderer alone can be the reason for the missing
  // view.
  surface.setLocalPosition({0, 1, 0});
  shown.setEnabled(false);
  EXPECT_EQ(frame().views.size(), 1u);
  renderer_->freeRenderTarget(target);
}

TEST_F(FrameRecordTest, ViewportIsAPartOfTheScreen) {
  Camera& miniMap = *camera("MiniMap").getComponent<Camera>();
  miniMap.viewport = {0.0f, 0.75f, 0.25f, 0.25f};
  const ViewRecord& view = frame().views.at(0);
  // Fractions of the 1280 × 720 screen: 0.75 × 720 = 540 for y, and 320 × 180 for a quarter of
  // each side.
  EXPECT_EQ(view.viewport, glm::ivec4(0, 540, 320, 180));
}

TEST_F(FrameRecordTest, TheMainCameraIsTheOneTaggedSo) {
  camera("Other");
  SceneObject& tagged = camera("Player Camera");
  tagged.setTag("MainCamera");
  EXPECT_EQ(Camera::main(*world_), tagged.getComponent<Camera>());
  tagged.getComponent<Camera>()->setEnabled(false);
  // There is no falling back to another camera: Other is still enabled, yet the answer is null.
  EXPECT_EQ(Camera::main(*world_), nullptr);
}

TEST_F(FrameRecordTest, ShadowsFollowTheQualityLevelAndAreKeptWhileNothingMoves) {
  camera("Camera");
  SceneObject& sun = world_->create("Sun");
  sun.setLocalRotation(eulerDegrees(50, 30, 0));
  sun.addComponent<Light>(LightType::Directional);
  MeshRenderer& box = cube({0, 0, 5});

  renderer_->setQualityLevel(0);
  EXPECT_FALSE(frame().sun.shadows);
  EXPECT_EQ(renderer_->lastFrame().stats.shadowDrawCalls, 0);

  renderer_->setQualityLevel(1);
  EXPECT_TRUE(frame().sun.shadows);
  // Read from the last frame on purpose: calling frame() again would draw a second one, in which
  // nothing has moved and the map is kept.
  EXPECT_TRUE(renderer_->lastFrame().stats.shadowMapRedrawn);
  EXPECT_EQ(renderer_->lastFrame().stats.shadowDrawCalls, 1);
  EXPECT_FALSE(frame().stats.shadowMapRedrawn);  // nothing moved
  box.object().setLocalPosition({0.5f, 0, 5});
  EXPECT_TRUE(frame().stats.shadowMapRedrawn);
  sun.setLocalRotation(eulerDegrees(60, 30, 0));
  EXPECT_TRUE(frame().stats.shadowMapRedrawn);
  // The box is the only caster, so without it the sun has no shadows even at a level that allows
  // them.
  box.castShadows = false;
  EXPECT_FALSE(frame().sun.shadows);  // nothing casts
}

TEST_F(FrameRecordTest, MovingCastersRedrawOnlyTheirCornerOfABakedMap) {
  camera("Camera");
  SceneObject& sun = world_->create("Sun");
  // Straight down, so a thing's place in the shadow map follows from its x and z alone, and the
  // mover at height 3 falls on the pillar below it.
  sun.setLocalRotation(eulerDegrees(90, 0, 0));
  sun.addComponent<Light>(LightType::Directional);
  SceneObject& ground = world_->create("Ground");
  for (int i = 0; i < 8; ++i) {  // pillars in a row, so that the static ranges can be culled to a corner
    MeshRenderer& pillar = cube({static_cast<float>(i) * 10 - 40, 1, 5});
    pillar.object().setParent(&ground);
  }
  StaticBatcher::bake(ground, {10.0f});
  // Made after the bake, so it stays a renderer of its own above the first pillar, at x = -40.
  MeshRenderer& mover = cube({-40, 3, 5});
  renderer_->setQualityLevel(1);
  const int mapSize = renderer_->qualityLevelSettings(1).shadowMapSize;

  const FrameRecord& first = frame();
  EXPECT_EQ(first.sun.redraw, ShadowRedraw::Full);
  // Copied out now, as the later frames are compared with it.
  const int everything = first.stats.shadowDrawCalls;
  EXPECT_FALSE(frame().stats.shadowMapRedrawn);  // nothing moved

  // The shadow leaves one place and appears in another, so the redrawn rectangle has to cover
  // both.
  mover.object().setLocalPosition({-39, 3, 5});
  const FrameRecord& moved = frame();
  ASSERT_EQ(moved.sun.redraw, ShadowRedraw::Rect);
  const glm::ivec4 rect = moved.sun.redrawRect;
  EXPECT_GT(rect.z, 0);
  EXPECT_LT(rect.z, mapSize / 8);  // a strip, not the map
  // Only the pillar under the mover is drawn again, with the mover.
  uint32_t staticIndices = 0;
  for (const DrawCommand& d : moved.draws) {
    if (d.pass == RenderPass::Shadow && d.batch) staticIndices += d.indexCount;
  }
  // 36 indices are one cube: 6 faces of 2 triangles. Redrawing all eight pillars would give 288.
  EXPECT_EQ(staticIndices, 36u);
  EXPECT_LE(moved.stats.shadowDrawCalls, everything);

  mover.object().setActive(false);
  const FrameRecord& gone = frame();
  EXPECT_EQ(gone.sun.redraw, ShadowRedraw::Rect);  // its old rectangle is wiped
  const glm::ivec4 wiped = gone.sun.redrawRect;
  EXPECT_GT(wiped.z, 0);
  // Only the mover's last place has to be wiped now, so this rectangle lies within the earlier
  // one, which covered the old place and the new.
  EXPECT_GE(wiped.x, rect.x);
  EXPECT_LE(wiped.x + wiped.z, rect.x + rect.z);
  // Wiping happens once; with the mover gone and nothing else changed, the map is kept again.
  EXPECT_FALSE(frame().stats.shadowMapRedrawn);
}

TEST_F(FrameRecordTest, TheBrightestSunLightsTheFrame) {
  camera("Camera");
  // Created before the bright one, so taking the first sun found would give the wrong answer.
  SceneObject& dim = world_->create("Dim");
  dim.addComponent<Light>(LightType::Directional).intensity = 0.2f;
  SceneObject& bright = world_->create("Bright");
  // Lights shine along their forward axis, +z when unturned; a pitch of 90° points it down.
  bright.setLocalRotation(eulerDegrees(90, 0, 0));
  Light& light = bright.addComponent<Light>(LightType::Directional);
  light.intensity = 1.2f;
  light.color = {1, 0.9f, 0.8f, 1};
  const SunRecord& sun = frame().sun;
  ASSERT_TRUE(sun.present);
  EXPECT_FLOAT_EQ(sun.intensity, 1.2f);
  EXPECT_NEAR(sun.direction.y, -1.0f, 1e-5f);  // straight down
  EXPECT_EQ(sun.color, light.color);
}

TEST_F(FrameRecordTest, OnlyWhatAPointLightReachesIsDrawnWithIt) {
  camera("Camera", 0, {0, 0, -10});
  SceneObject& lamp = world_->create("Lamp");
  lamp.setLocalPosition({-4, 0, 5});
  lamp.addComponent<Light>(LightType::Point).range = 3;
  // 1 m from the lamp, whose range is 3 m; the other cube is more than 8 m away.
  cube({-4, 0, 6});  // within reach
  cube({4, 0, 6});   // out of it
  SceneObject& walls = world_->create("Walls");
  for (const float x : {-4.0f, 4.0f}) {
    SceneObject& wall = world_->create("Wall", &walls);
    // The near wall's centre is exactly 3 m from the lamp but its face only 2.5 m, so the light
    // reaches into its bounds.
    wall.setLocalPosition({x, 0, 8});
    wall.addComponent<MeshRenderer>(renderer_->builtinMesh(BuiltinMesh::Cube), material_);
  }
  StaticBatchOptions chunks;
  chunks.chunkSize = 4;  // one wall a chunk
  ASSERT_NE(StaticBatcher::bake(walls, chunks), nullptr);
  int lit = 0, unlit = 0;
  // A batch counts 10 and a lone cube 1, so 11 can only be one of each. The two cubes would share
  // a call if the lamp did not reach just one of them.
  for (const DrawCommand& d : viewDraws(frame())) (d.pointLit ? lit : unlit) += d.batch ? 10 : 1;
  EXPECT_EQ(lit, 11);  // the near wall's chunk and the near cube
  EXPECT_EQ(unlit, 11);
}

TEST_F(FrameRecordTest, EachViewGetsTheNearestPointLights) {
  SceneObject& eye = camera("Camera");
  for (int i = 0; i < 12; ++i) {
    SceneObject& o = world_->create("Speck");
    o.setLocalPosition({0, 0, static_cast<float>(i * 10)});
    o.addComponent<Light>(LightType::Point).range = 3;
  }
  // At the row's start: the lights stand at z = 0, 10, up to 110, so the nearest are the first
  // ones.
  eye.setLocalPosition({0, 0, 0});
  const FrameRecord& f = frame();
  // The frame lists all twelve; the view holds only indices into that list, up to kMaxPointLights.
  ASSERT_EQ(f.pointLights.size(), 12u);
  const ViewRecord& view = f.views.at(0);
  ASSERT_EQ(view.pointLightCount, kMaxPointLights);
  // Eight lights, at z = 0 to 70, lie below 80; a farther one chosen in place of a nearer would
  // show here.
  for (int i = 0; i < view.pointLightCount; ++i) EXPECT_LT(f.pointLights[view.pointLights[i]].position.z, 80.0f);
}

TEST_F(FrameRecordTest, APointLightWhoseReachIsOutOfSightIsLeftOut) {
  SceneObject& eye = camera("Camera");
  eye.setLocalPosition({0, 0, 0});  // looking along +z
  struct Spot {
    glm::vec3 at;
    bool seen;
  };
  const Spot spots[] = {
      {{0, 0, 20}, true},     // ahead
      {{0, 0, -20}, false},   // behind
      {{0, 0, -2}, true},     // behind, but its reach comes into sight
      {{200, 0, 20}, false},  // far to the side
  };
  for (const Spot& spot : spots) {
    SceneObject& o = world_->create("Speck");
    o.setLocalPosition(spot.at);
    o.addComponent<Light>(LightType::Point).range = 3;
  }
  const FrameRecord& f = frame();
  const ViewRecord& view = f.views.at(0);
  std::vector<bool> picked(std::size(spots), false);
  // The indices are those of the frame's list, which matches spots because the lights were created
  // in the same order.
  for (int i = 0; i < view.pointLightCount; ++i) picked.at(view.pointLights[i]) = true;
  for (size_t i = 0; i < std::size(spots); ++i) EXPECT_EQ(picked[i], spots[i].seen) << "light " << i;
}

TEST_F(FrameRecordTest, APointLightOnThe255ScaleKeepsItsHue) {
  struct Case {
    Color given;
    Color drawn;
  };
  const Case cases[] = {
      {{255, 224, 49, 1}, {1, 224.0f / 255, 49.0f / 255, 1}},  // the yellow specks
      {{0, 100, 255, 1}, {0, 100.0f / 255, 1, 1}},             // the blue specks
      {{255, 255, 255, 1}, {1, 1, 1, 1}},
      {{0.35f, 0.75f, 1, 1}, {0.35f, 0.75f, 1, 1}},  // already 0 … 1: as given
  };
  camera("Camera");
  Light& light = world_->create("Speck").addComponent<Light>(LightType::Point);
  // One light is recoloured for each case, which also shows that its colour is read anew each
  // frame.
  for (const Case& c : cases) {
    light.color = c.given;
    const Color drawn = frame().pointLights.at(0).color;
    EXPECT_NEAR(drawn.r, c.drawn.r, 1e-6f);
    EXPECT_NEAR(drawn.g, c.drawn.g, 1e-6f);
    EXPECT_NEAR(drawn.b, c.drawn.b, 1e-6f);
    EXPECT_EQ(drawn.a, c.drawn.a);
  }
}

TEST_F(FrameRecordTest, ABakedMazeIsAFewDrawCalls) {
  const SampleMaze maze = buildSampleMaze(*world_, *renderer_);
  ASSERT_GT(maze.wallCount, 900);
  // Counted before the bake, which takes the walls' renderers out of the instance list.
  const int separate = static_cast<int>(frame().instances.size());
  EXPECT_GT(separate, 100);  // unbaked, every visible wall is an instance

  ASSERT_NE(StaticBatcher::bake(*maze.root), nullptr);
  // The batch has taken over the renderers, so no wall is drawn a second time on its own.
  EXPECT_TRUE(renderer_->registry().renderers.empty());
  const FrameRecord& f = frame();
  // A call a chunk in view at most (4 × 4 chunks), drawn nearest first: not one a wall.
  EXPECT_LE(f.stats.sceneDrawCalls, 16);
  EXPECT_TRUE(f.instances.empty());
  // Culling still works per chunk: looking away from the maze draws less of it.
  uint64_t seen = f.stats.triangles;
  maze.camera->setLocalRotation(lookRotation({0, 0, -1}));
  EXPECT_LT(frame().stats.triangles, seen / 4);
}

TEST_F(FrameRecordTest, ABakedBatchGoesWithItsRoot) {
  camera("Camera");
  SceneObject& root = world_->create("Walls");
  for (int i = 0; i < 5; ++i) {
    MeshRenderer& wall = cube({static_cast<float>(i), 0, 5});
    wall.object().setParent(&root);
  }
  StaticBatchRenderer* baked = StaticBatcher::bake(root);
  ASSERT_NE(baked, nullptr);
  // The handle outlives the component, so it can still be asked about after the root and its batch
  // are destroyed.
  const StaticBatchHandle batch = baked->batch();
  EXPECT_EQ(renderer_->staticBatch(batch)->indexCount, 5u * 36u);
  // 24 vertices a cube: each of the 6 faces has 4 of its own.
  EXPECT_EQ(renderer_->staticBatch(batch)->vertexCount, 5u * 24u);  // counted, though headless merges nothing
  EXPECT_EQ(viewDraws(frame()).size(), 1u);
  // Hiding the root hides the batch without freeing it, so showing the root draws it again with no
  // second bake.
  root.setActive(false);
  EXPECT_TRUE(viewDraws(frame()).empty());
  root.setActive(true);
  EXPECT_EQ(viewDraws(frame()).size(), 1u);
  world_->destroy(root);
  world_->flushDestroyed();
  EXPECT_FALSE(renderer_->alive(batch));
  EXPECT_TRUE(viewDraws(frame()).empty());
}

TEST_F(FrameRecordTest, BakingSkipsWhatIsHiddenOrOnOtherLayers) {
  camera("Camera");
  SceneObject& root = world_->create("Walls");
  MeshRenderer& shown = cube({0, 0, 5});
  MeshRenderer& hidden = cube({1, 0, 5});
  MeshRenderer& marker = cube({2, 0, 5});
  for (MeshRenderer* r : {&shown, &hidden, &marker}) r->object().setParent(&root);
  hidden.object().setActive(false);
  marker.layers = 2;
  StaticBatcher::bake(root);
  EXPECT_TRUE(shown.staticBatched());
  EXPECT_FALSE(hidden.staticBatched());
  EXPECT_FALSE(marker.staticBatched());
  // The one left on its layer still draws on its own.
  EXPECT_EQ(renderer_->registry().renderers.size(), 1u);
}

// A look baked at many places, as a maze's pieces are drawn without renderers of their own: the
// same items as copies of the look standing at those places, hidden places and parts left out.
TEST_F(FrameRecordTest, ALookBakedAtPlacesDrawsWhatCopiesOfItWould) {
  SceneObject& look = world_->create("Look");
  look.setLocalPosition({50, 3, 0});  // where the look itself stands does not count
  // The look is only a pattern and may be hidden itself; just its hidden parts are left out.
  look.setActive(false);
  // Unlike the part, which keeps the default, this casts no shadow, so a mix-up of the two flags
  // would be seen.
  look.addComponent<MeshRenderer>(renderer_->builtinMesh(BuiltinMesh::Quad), material_).castShadows = false;
  SceneObject& part = world_->create("Part", &look);
  part.setLocalPosition({0, 0.5f, 0});
  part.setLocalRotation(eulerDegrees(90, 0, 0));
  part.setLocalScale({5, 1, 1});
  part.addComponent<MeshRenderer>(renderer_->builtinMesh(BuiltinMesh::Cube), material_);
  SceneObject& hiddenPart = world_->create("Hidden", &look);
  hiddenPart.addComponent<MeshRenderer>(renderer_->builtinMesh(BuiltinMesh::Cube), material_);
  hiddenPart.setActive(false);

  SceneObject& pieces = world_->create("Pieces");
  SceneObject& copies = world_->create("Copies");
  for (int i = 0; i < 3; ++i) {
    SceneObject& place = world_->create("Piece", &pieces);
    place.setLocalPosition({4.0f * static_cast<float>(i), 0, 2});
    place.setLocalRotation(eulerDegrees(0, 90.0f * static_cast<float>(i), 0));
    place.setLocalScale({0.1f, 4, 4});
    // The middle place is hidden and gets no copy, so two places remain, with two visible parts
    // each.
    place.setActive(i != 1);
    if (i == 1) continue;
    SceneObject& copy = world_->instantiate(look, place.worldPosition(), place.worldRotation(), &copies);
    // instantiate is given position and rotation but no scale, so the place's own is set
    // afterwards. The thin scale squeezes the child part as well, which the baked matrices must
    // reproduce.
    copy.setLocalScale(place.localScale());
  }
  std::vector<StaticBatchItem> items;
  StaticBatcher::appendCopies(look, pieces.children(), items);

  std::vector<const SceneObject*> drawn;  // what the copies' renderers stand on, in order
  // The items are compared by index, so this list keeps their order: for each place the look
  // itself, then its part.
  for (const SceneObject* copy : copies.children()) drawn.insert(drawn.end(), {copy, copy->findChild("Part")});
  ASSERT_EQ(items.size(), drawn.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const MeshRenderer& original = *drawn[i]->getComponent<MeshRenderer>();
    EXPECT_EQ(items[i].mesh, original.mesh) << i;
    EXPECT_EQ(items[i].castShadows, original.castShadows) << i;
    // glm matrices are indexed by column, then row. The tolerance allows for the two sides
    // multiplying their transforms in different ways.
    for (int column = 0; column < 4; ++column) {
      for (int row = 0; row < 4; ++row)
        EXPECT_NEAR(items[i].world[column][row], drawn[i]->worldMatrix()[column][row], 1e-5f);
    }
  }
  StaticBatchRenderer* baked = StaticBatcher::bake(pieces, items);
  ASSERT_NE(baked, nullptr);
  // Two places, each with a quad of 6 indices and a cube of 36, make 84.
  EXPECT_EQ(renderer_->staticBatch(baked->batch())->indexCount, 2u * (6u + 36u));
}

TEST_F(FrameRecordTest, InterfaceItemsAreKeptForOneFrame) {
  renderer_->draw2d().text("Level 7", 20, 680, 48, {1, 1, 1, 1});
  renderer_->draw2d().icon(Icon::Star, {20, 600, 40, 40}, {1, 0.8f, 0.2f, 1});
  const FrameRecord& f = frame();
  ASSERT_EQ(f.ui.items().size(), 2u);
  EXPECT_NE(f.ui.findText("Level 7"), nullptr);
  // The text and the icon go out in a single call, though they are two items.
  EXPECT_EQ(f.stats.uiDrawCalls, 1);
  // The list starts empty again after a frame, so the interface must be filled anew for each one.
  EXPECT_TRUE(frame().ui.items().empty());
}

TEST_F(FrameRecordTest, TheRendererCanGoBeforeTheWorld) {
  camera("Camera");
  cube({0, 0, 5});
  // The reverse of the usual order: the camera and the cube are still alive and registered when
  // the renderer goes.
  renderer_.reset();
  EXPECT_EQ(rendererOf(*world_), nullptr);
  world_.reset();  // components disable and destroy without reaching back
}

TEST_F(FrameRecordTest, HeadlessCaptureIsABlankPictureOfTheScreenSize) {
  std::vector<uint8_t> rgba;
  glm::ivec2 size;
  ASSERT_TRUE(renderer_->captureRgba(rgba, size));
  EXPECT_EQ(size, glm::ivec2(1280, 720));
  // Four bytes a pixel: 1280 × 720 × 4 = 3,686,400.
  EXPECT_EQ(rgba.size(), size_t(1280 * 720 * 4));
  renderer_->setScreenSize(1920, 1080);
  EXPECT_EQ(renderer_->screenSize(), glm::ivec2(1920, 1080));
}

TEST(RendererCreation, NoDisplayMeansNotOkWithAHint) {
  std::vector<std::string> lines;
  // The sink writes to lines by reference, so it is removed below before lines goes out of scope.
  const int sink = addLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  const char* previous = std::getenv("SDL_VIDEODRIVER");
  // Copied because setenv may invalidate the pointer that getenv returned.
  const std::string saved = previous ? previous : "";
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  RendererOptions options;
  options.headless = false;
  const std::unique_ptr<Renderer> renderer = Renderer::create(options);
  // The variable belongs to the whole process, so it is put back before the first assertion can
  // end the test. One that was not set before is removed, not left empty.
  previous ? setenv("SDL_VIDEODRIVER", saved.c_str(), 1) : unsetenv("SDL_VIDEODRIVER");
  removeLogSink(sink);
  // create() hands back an object even when it fails; ok() is what tells the two apart.
  EXPECT_FALSE(renderer->ok());
  // Stops here if nothing was logged, since back() on an empty vector is undefined.
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("OpenGL 3.3"), std::string::npos) << lines.back();
  EXPECT_NE(lines.back().find("--headless"), std::string::npos) << lines.back();
}

}  // namespace
}  // namespace mz::platform::testing
