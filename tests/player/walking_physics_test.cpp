// What walking must never do, whatever the input: cross a wall, sink through the floor, or fail
// to reach the far corner of a maze when the pilot steers.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "fixtures/opening_look.h"
#include "fixtures/player_fixture.h"
#include "maze/level_settings.h"
#include "maze/maze_generator.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "player/pilot.h"
#include "scenes/level_scene.h"

namespace mz::player {
namespace {

using testing::WalkingScene;

constexpr float kWallX = 1.5f;      // the wall's centre plane
constexpr float kWallHalf = 0.05f;  // half its thickness, as the maze's pieces
constexpr float kRadius = 0.3f;     // the character's capsule

// A long wall across +x made of 4 m pieces baked into one compound, as the maze's walls are.
void buildWall(platform::Engine& engine) {
  platform::World& world = engine.world();
  platform::SceneObject& row = world.create("Walls");
  for (int i = -12; i <= 12; ++i) {
    platform::SceneObject& piece = world.create("wall", &row);
    piece.setWorldPosition({kWallX, 0.0f, 4.0f * static_cast<float>(i)});
    piece.setLocalScale({0.1f, 4.0f, 4.0f});
    piece.addComponent<platform::BoxCollider>();
  }
  platform::physicsOf(world)->bakeStaticColliders(row);
}

class WallPushTest : public ::testing::TestWithParam<float> {};

TEST_P(WallPushTest, PushingIntoAWallForTenSecondsNeverCrossesIt) {
  WalkingScene scene("wall-push");
  ASSERT_TRUE(scene.ok());
  buildWall(scene.engine());
  scene.seconds(0.3f);
  // The joystick pushes towards the wall at the angle from its normal (the camera looks along +z).
  const float angle = glm::radians(GetParam());
  scene.joystick(std::cos(angle), std::sin(angle));
  float nearest = 0.0f;
  for (int frame = 0; frame < 600; ++frame) {
    scene.frames(1);
    nearest = std::max(nearest, scene.player().worldPosition().x);
    ASSERT_LT(nearest, kWallX - kWallHalf - kRadius + 0.05f) << "frame " << frame;
  }
  EXPECT_GT(nearest, kWallX - kWallHalf - kRadius - 0.1f);  // it did reach the wall
  // Slides along instead of sticking, at every angle but straight on.
  if (GetParam() >= 20.0f) {
    EXPECT_GT(scene.player().worldPosition().z, 8.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Angles, WallPushTest, ::testing::Values(0.0f, 5.0f, 20.0f, 45.0f, 70.0f, 85.0f));

struct Fall {
  float height;  // of the feet above the floor
  float sink;    // the deepest the feet may go into the floor on landing
};

class FloorTest : public ::testing::TestWithParam<Fall> {};

// A landing may sink by one step's travel before the floor pushes the body out, never further.
TEST_P(FloorTest, LandingNeverSinksThroughTheFloorAndEndsStandingOnIt) {
  WalkingScene scene("floor-fall");
  ASSERT_TRUE(scene.ok());
  scene.player().setWorldPosition({0.0f, WalkingScene::kGroundTop + GetParam().height, 0.0f});
  float lowest = 100.0f;
  for (int frame = 0; frame < 300; ++frame) {
    scene.frames(1);
    lowest = std::min(lowest, scene.player().worldPosition().y);
  }
  EXPECT_GT(lowest, WalkingScene::kGroundTop - GetParam().sink);
  EXPECT_NEAR(scene.player().worldPosition().y, WalkingScene::kGroundTop, 0.02f);
  EXPECT_TRUE(scene.controller().m_IsGrounded);
}

INSTANTIATE_TEST_SUITE_P(Heights, FloorTest,
                         ::testing::Values(Fall{3.7f, 0.3f},     // the top of a jump
                                           Fall{25.0f, 1.0f}));  // far higher than the maze allows: the slab holds

// A 10 x 10 level scene, walked by the pilot from the start corner to the far one.
class MazeWalkTest : public ::testing::TestWithParam<uint64_t> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine.ok());
    maze::LevelSettings level;
    level.level = 10;
    level.xSize = 10;
    level.ySize = 10;
    level.sizeWall = 4;
    level.SecondsForBonusStar = 30;
    level.SecondsForThreeStar = 60;
    level.SecondsForTwoStar = 90;
    level.SecondsForOneStar = 120;
    engine->random().setSeed(GetParam());
    engine->scenes().addScene("Walk", [level](platform::Engine& e) { scenes::buildLevelScene(e, level); });
    ASSERT_TRUE(engine->scenes().load("Walk"));
    engine.frames(3);
    testing::closeOpeningLook(engine);
  }
  testing::HeadlessEngine engine{"maze-walk"};
};

TEST_P(MazeWalkTest, ThePilotWalksFromCornerToCornerThroughOpenWallsOnly) {
  platform::World& world = engine->world();
  const auto* generator = world.findComponent<maze::MazeGenerator>();
  platform::SceneObject* player = world.find("Player");
  ASSERT_TRUE(generator && player);
  const float floor = generator->cellCentre(0).y;
  Pilot pilot(*generator, engine->input());
  ASSERT_TRUE(pilot.setTargetCell(99));

  int cell = generator->cellAt(player->worldPosition());
  ASSERT_EQ(cell, 0);
  int frames = 0;
  for (; frames < 60 * 120 && !pilot.arrived(); ++frames) {
    const platform::Camera* camera = platform::Camera::main(world);
    ASSERT_NE(camera, nullptr);
    pilot.step(player->worldPosition(), camera->object().forward());
    engine.frames(1);
    const int now = generator->cellAt(player->worldPosition());
    ASSERT_NE(now, -1) << "left the maze";
    if (now != cell) {
      ASSERT_TRUE(generator->isOpen(cell, now)) << "went through the wall between " << cell << " and " << now;
    }
    cell = now;
    ASSERT_GT(player->worldPosition().y, floor - 0.3f) << "sank into the floor";
  }
  EXPECT_TRUE(pilot.arrived()) << "stopped in cell " << cell << " after " << frames << " frames";
}

INSTANTIATE_TEST_SUITE_P(Seeds, MazeWalkTest, ::testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace mz::player
