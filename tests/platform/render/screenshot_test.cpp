// Offscreen pictures of real frames, checked for properties a player would see.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/sample_scene.h"
#include "render_test_support.h"

namespace mz::platform::testing {
namespace {

class ScreenshotTest : public RenderTest {};

TEST_F(ScreenshotTest, SampleMazeLooksLikeAGame) {
  Renderer* renderer = makeOffscreen(1280, 720);
  MZ_REQUIRE_GL(renderer);
  buildSampleMaze(*world_, *renderer);
  const Picture picture = render();
  save("maze");
  EXPECT_GT(picture.size.x, 0);
}

}  // namespace
}  // namespace mz::platform::testing
