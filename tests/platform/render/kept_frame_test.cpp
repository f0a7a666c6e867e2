// A window's frame that would show the picture already shown is not drawn again, and what can
// change the picture without changing the frame's record (materials, environment, quality
// level) still has it drawn.
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "render_test_support.h"

namespace mz::platform::testing {
namespace {

// What a case may change: a camera looks at one cube.
struct StillScene {
  Renderer& renderer;
  SceneObject& cube;
  MaterialHandle material;
};

class KeptFrameTest : public RenderTest {
 protected:
  void SetUp() override {
    makeHeadless();
    renderer_->setKeepUnchangedFrames(true);
    material_ = renderer_->createMaterial({});
    SceneObject& eye = world_->create("Camera");
    eye.setLocalPosition({0, 1, -10});
    eye.addComponent<Camera>();
    cube_ = &world_->create("Cube");
    cube_->addComponent<MeshRenderer>(renderer_->builtinMesh(BuiltinMesh::Cube), material_);
  }

  // A new renderer and world for the next case.
  void restart() {
    TearDown();
    world_ = std::make_unique<World>();
    SetUp();
  }

  bool drawn() {
    renderer_->renderFrame(*world_);
    return !renderer_->lastFrame().stats.keptShownPicture;
  }

  MaterialHandle material_;
  SceneObject* cube_ = nullptr;
};

TEST_F(KeptFrameTest, AStillFrameIsKeptAndAnyChangeIsDrawn) {
  struct Case {
    const char* change;
    std::function<void(const StillScene&)> apply;
  };
  const Case cases[] = {
      {"an object moves",
       [](const StillScene& s) {
         s.cube.setLocalPosition({0.5f, 0, 0});
       }},
      {"an object hides", [](const StillScene& s) { s.cube.setActive(false); }},
      {"a material changes",
       [](const StillScene& s) {
         MaterialDesc red;
         red.color = {1, 0, 0, 1};
         s.renderer.setMaterial(s.material, red);
       }},
      {"the fog moves", [](const StillScene& s) { s.renderer.environment().fogEnd = 90.0f; }},
      {"the window is uncovered", [](const StillScene& s) { s.renderer.drawNextFrame(); }},
      {"the quality level changes", [](const StillScene& s) { s.renderer.setQualityLevel(2); }},
      {"a 2D item shows",
       [](const StillScene& s) {
         s.renderer.draw2d().rect({10, 10, 50, 20}, {1, 1, 1, 1});
       }},
  };
  for (const Case& c : cases) {
    restart();
    EXPECT_TRUE(drawn()) << c.change << ": the first frame";
    EXPECT_FALSE(drawn()) << c.change << ": the same frame again";
    c.apply({*renderer_, *cube_, material_});
    EXPECT_TRUE(drawn()) << c.change;
  }
}

TEST_F(KeptFrameTest, AKeptPictureIsDrawnAgainAtLeastEveryFewFrames) {
  ASSERT_TRUE(drawn());
  for (int i = 0; i < Renderer::kMaxFramesKept; ++i) EXPECT_FALSE(drawn()) << "frame " << i;
  EXPECT_TRUE(drawn());
  EXPECT_FALSE(drawn());
}

TEST_F(KeptFrameTest, OutsideAWindowEveryFrameIsDrawn) {
  renderer_->setKeepUnchangedFrames(false);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(drawn()) << "frame " << i;
}

}  // namespace
}  // namespace mz::platform::testing
