// The exit's beacon against the level camera as it stands at the start of Level_1: where the exit's
// column is in the picture and where the beacon sits when it is not.
#include "level/exit_beacon.h"

#include <gtest/gtest.h>

#include "fixtures/engine_fixture.h"
#include "fixtures/start_scene_fixture.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "scenes/build_list.h"
#include "support/counting_allocator.h"

namespace mz::scenes {
namespace {

constexpr float kAspect = 16.0f / 9.0f;

class ExitBeaconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine.ok());
    ASSERT_TRUE(registerBuildList(*engine, testing::gameAssetDir()));
    ASSERT_TRUE(engine->scenes().load("Level_1"));
    engine.frames(3);
    platform::SceneObject* camera = engine->world().find("MainCamera");
    ASSERT_NE(camera, nullptr);
    lens = camera->getComponent<platform::Camera>();
    beacon = engine->world().findComponent<level::ExitBeacon>();
    ASSERT_NE(lens, nullptr);
    ASSERT_NE(beacon, nullptr);
    start = engine->world().find("Player")->worldPosition();
  }

  level::BeaconPlacement place(const glm::vec3& foot, float height) const {
    const platform::SceneObject& eye = lens->object();
    return level::placeBeacon(lens->projectionMatrix(kAspect) * lens->viewMatrix(), eye.worldPosition(),
                              eye.worldRotation() * glm::vec3(0.0f, 0.0f, 1.0f), foot, height, kAspect);
  }

  testing::HeadlessEngine engine{"exit-beacon"};
  const platform::Camera* lens = nullptr;
  level::ExitBeacon* beacon = nullptr;
  glm::vec3 start{0.0f};
};

TEST_F(ExitBeaconTest, FromTheStartOfLevel1TheColumnIsAboveThePictureAndTheBeaconOnItsTopEdgeTowardsTheExit) {
  const level::BeaconPlacement placement = place(beacon->columnFoot, beacon->columnHeight);
  EXPECT_FALSE(placement.columnInView);
  EXPECT_FLOAT_EQ(placement.edge.y, 1.0f);  // the exit is ahead, to the north-east
  EXPECT_GT(placement.edge.x, 0.6f);
  EXPECT_LT(placement.edge.x, 1.0f);
  EXPECT_LT(placement.inward.y, 0.0f);  // the glow's centre stands a little below the edge
}

TEST_F(ExitBeaconTest, TheColumnShowsOnlyNearAndTheBeaconFollowsTheBearing) {
  const struct {
    const char* where;
    glm::vec3 offset;  // from the start's feet; the camera stands 3.5 m south of them
    float height;
    bool inView;
    glm::vec2 edge;  // checked where a coordinate is not negative
  } cases[] = {
      {"one cell ahead", {0.0f, 0.0f, 4.0f}, 10.0f, true, {-1.0f, -1.0f}},
      {"two cells ahead, a little east", {1.0f, 0.0f, 8.0f}, 10.0f, true, {-1.0f, -1.0f}},
      {"four cells ahead, 200 m tall", {0.0f, 0.0f, 16.0f}, 200.0f, false, {0.5f, 1.0f}},
      {"ten cells ahead, 2 km tall", {0.0f, 0.0f, 40.0f}, 2000.0f, false, {0.5f, 1.0f}},
      {"far east", {40.0f, 0.0f, -3.5f}, 10.0f, false, {1.0f, 0.5f}},
      {"far west", {-40.0f, 0.0f, -3.5f}, 10.0f, false, {0.0f, 0.5f}},
      {"far behind", {0.0f, 0.0f, -40.0f}, 10.0f, false, {0.5f, 0.0f}},
      {"far behind, west", {-40.0f, 0.0f, -40.0f}, 10.0f, false, {-1.0f, 0.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    const level::BeaconPlacement placement = place(start + c.offset, c.height);
    EXPECT_EQ(placement.columnInView, c.inView);
    if (c.edge.x >= 0.0f) {
      EXPECT_NEAR(placement.edge.x, c.edge.x, 1e-3f);
    }
    if (c.edge.y >= 0.0f) {
      EXPECT_NEAR(placement.edge.y, c.edge.y, 1e-3f);
    }
    EXPECT_GE(placement.edge.x, 0.0f);
    EXPECT_LE(placement.edge.x, 1.0f);
  }
}

TEST_F(ExitBeaconTest, PlacingItEveryFrameAllocatesNothing) {
  beacon->onLateFrame();  // the first placement may fill caches
  const long before = testing::allocationsSoFar();
  for (int i = 0; i < 20; ++i) beacon->onLateFrame();
  EXPECT_EQ(testing::allocationsSoFar() - before, 0);
  EXPECT_TRUE(beacon->glow.get()->activeSelf()) << "placed, and shown: the exit is out of the picture";
}

}  // namespace
}  // namespace mz::scenes
