// A steady frame allocates nothing: after a few frames to warm up, every list keeps its memory.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sample_scene.h"
#include "platform/render/static_batcher.h"
#include "render_test_support.h"
#include "support/counting_allocator.h"

namespace mz::platform::testing {
namespace {

// Both tests run the same scene and the same frame() sequence, once headless and once offscreen,
// and compare an allocation counter before and after.
class SteadyFrameTest : public RenderTest {
 protected:
  // The sample maze baked, a few moving instanced pieces, specks lights and a busy interface.
  void buildScene() {
    const SampleMaze maze = buildSampleMaze(*world_, *renderer_);
    // Baked before the coins exist, so the pieces that frame() moves are not there to be merged.
    StaticBatcher::bake(*maze.root);
    for (int i = 0; i < 6; ++i) {
      SceneObject& coin = world_->create("Coin");
      coin.setLocalPosition({2.0f + static_cast<float>(i), 1, 6});
      coin.addComponent<MeshRenderer>(renderer_->builtinMesh(BuiltinMesh::Cylinder), maze.wallMaterial);
      movers_.push_back(&coin);
      coin.addComponent<Light>(LightType::Point);
    }
  }

  // Movement and the odd or even text change the frame's content while the amount of work stays
  // equal: both strings have ten characters.
  void frame(int n) {
    for (SceneObject* mover : movers_) mover->setLocalPosition(mover->localPosition() + glm::vec3(0, 0, 0.01f));
    Draw2D& ui = renderer_->draw2d();
    ui.pushClip({0, 0, 640, 360});
    ui.rect({10, 10, 200, 60}, {0.2f, 0.4f, 0.8f, 1}, 12);
    ui.icon(Icon::Coin, {20, 20, 40, 40}, {1, 0.8f, 0.2f, 1});
    ui.text(n % 2 ? "Coins 1250" : "Coins 1251", 70, 30, 28, {1, 1, 1, 1});
    ui.image(renderer_->builtinTexture(BuiltinTexture::Floor), {300, 10, 64, 64}, {1, 1, 1, 1});
    ui.popClip();
    renderer_->renderFrame(*world_);
  }

  // The four warm-up frames show each text twice, so both are known before counting starts. The
  // ten measured frames then repeat the same calls, and the result is the counter's difference.
  long allocationsOverFrames() {
    for (int i = 0; i < 4; ++i) frame(i);
    const long before = mz::testing::allocationsSoFar();
    for (int i = 0; i < 10; ++i) frame(i);
    return mz::testing::allocationsSoFar() - before;
  }

  // Plain pointers to objects made through world_, which must stay alive while frames run.
  std::vector<SceneObject*> movers_;
};

TEST_F(SteadyFrameTest, HeadlessFramesAllocateNothing) {
  // Setup comes first, since buildScene dereferences both world_ and renderer_.
  makeHeadless(640, 360);
  renderer_->setQualityLevel(1);
  buildScene();
  EXPECT_EQ(allocationsOverFrames(), 0);
}

TEST_F(SteadyFrameTest, DrawnFramesAllocateNothingOfOurs) {
  Renderer* renderer = makeOffscreen(640, 360);
  MZ_REQUIRE_GL(renderer);
  renderer->setQualityLevel(1);
  buildScene();
  EXPECT_EQ(allocationsOverFrames(), 0);
}

}  // namespace
}  // namespace mz::platform::testing
