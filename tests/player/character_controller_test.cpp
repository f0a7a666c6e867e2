/*
 * Drives a walking character through a WalkingScene and checks how it moves, turns, jumps and
 * crouches. Some tests feed the joystick axes or keys and let frames run, which covers the path
 * from input through UserControlThirdPerson to the body and animator. Others call Move on the
 * controller directly, so the result of a single step can be compared with an exact number. The
 * CharacterTest cases start from a character already standing on the ground, because jumping and
 * the grounded state depend on it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "fixtures/player_fixture.h"
#include "platform/core/log.h"
#include "player/character_controller_third_person.h"
#include "player/user_control_third_person.h"

namespace mz::player {
namespace {

using testing::WalkingScene;

class CharacterTest : public ::testing::Test {
 protected:
  // The fatal grounded check keeps later failures meaningful: if the character were still falling,
  // the jump and crouch tests would fail for an unrelated reason.
  void SetUp() override {
    ASSERT_TRUE(scene.ok());
    scene.seconds(0.5f);  // settles onto the ground
    ASSERT_TRUE(scene.controller().m_IsGrounded);
  }
  glm::vec3 position() { return scene.player().worldPosition(); }

  WalkingScene scene{"character"};
};

TEST_F(CharacterTest, StandsOnTheGroundWithRootMotionOn) {
  EXPECT_NEAR(position().y, WalkingScene::kGroundTop, 0.05f);
  EXPECT_TRUE(scene.animator().applyRootMotion());
  EXPECT_TRUE(scene.animator().isInState("Grounded"));
}

TEST_F(CharacterTest, UpOnTheJoystickWalksWhereTheCameraLooks) {
  scene.lookAlong({1.0f, 0.0f, 0.0f});
  // One frame runs with the new view direction before the start position is taken, so the joystick
  // input afterwards is measured from a settled state.
  scene.frames(1);
  const glm::vec3 from = position();
  scene.joystick(0.0f, 1.0f);
  scene.seconds(2.0f);
  const glm::vec3 walked = position() - from;
  EXPECT_GT(walked.x, 5.0f);
  // Sideways drift may be at most a tenth of the distance walked, which leaves room for the curve
  // the character makes while it turns.
  EXPECT_LT(std::abs(walked.z), 0.1f * walked.x);
  // A forward component above 0.99 means the facing is within about 8 degrees of the x axis.
  EXPECT_GT(scene.player().forward().x, 0.99f);  // turned to face the way it walks
}

TEST_F(CharacterTest, RunsAtTheGaitsSpeedOnceUpToSpeed) {
  scene.joystick(0.0f, 1.0f);
  scene.seconds(1.0f);
  const glm::vec3 velocity = scene.body().velocity();
  // The vertical component is left out, so that contact with the ground does not disturb the
  // comparison.
  EXPECT_NEAR(glm::length(glm::vec2(velocity.x, velocity.z)), 1.25f * WalkingScene::kCellSize, 0.3f);
}

TEST_F(CharacterTest, DiagonalInputIsNormalisedBeforeUse) {
  scene.controller().Move({1.0f, 0.0f, 1.0f}, false, false);
  // Normalised, (1, 0, 1) becomes about (0.707, 0, 0.707), so the forward amount is 0.707 and not
  // 1. The turn amount is the angle pi/4, which does not depend on the length of the input.
  EXPECT_NEAR(scene.controller().m_ForwardAmount, std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(scene.controller().m_TurnAmount, std::atan2(1.0f, 1.0f), 1e-4f);
}

TEST_F(CharacterTest, TurnsTowardsTheMoveByTheTurnRates) {
  // Standing, a quarter turn to the right: pi/2 of turn at the stationary 180°/s, over the step.
  scene.controller().Move({1.0f, 0.0f, 0.0f}, false, false);
  // Move is called once with no frame after it, so exactly one step of rotation is expected. With
  // a step of 1/60 s, for example, that would be 1.571 * 180 / 60, or about 4.7 degrees.
  const float expected = glm::half_pi<float>() * 180.0f * scene.engine().time().deltaTime();
  const glm::vec3 f = scene.player().forward();
  EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), expected, 1e-3f);
}

TEST_F(CharacterTest, JumpsOnlyFromTheGroundedStateAndNotWhileCrouching) {
  // The second argument of Move asks for crouching and the third for a jump. The refused jumps
  // come first, because the successful one leaves the character off the ground.
  scene.controller().Move({0.0f, 0.0f, 0.0f}, true, true);
  EXPECT_LT(scene.body().velocity().y, 1.0f) << "crouching";

  scene.animator().play("Crouching");
  scene.controller().Move({0.0f, 0.0f, 0.0f}, false, true);
  EXPECT_LT(scene.body().velocity().y, 1.0f) << "not in Grounded";

  scene.animator().play("Grounded");
  scene.controller().Move({0.0f, 0.0f, 0.0f}, false, true);
  EXPECT_EQ(scene.body().velocity().y, 12.0f);
  EXPECT_FALSE(scene.controller().m_IsGrounded);
  EXPECT_FALSE(scene.animator().applyRootMotion());
  // A jump also shortens the ground probe, so that the ground just left is not found again at
  // once.
  EXPECT_EQ(scene.controller().m_GroundCheckDistance, 0.1f);
}

TEST_F(CharacterTest, AJumpRisesAndLandsWithTheProbeFollowingTheFlight) {
  scene.engine().input().pressKey("Space");
  scene.frames(2);
  scene.engine().input().releaseKey("Space");
  float highest = position().y;
  bool sawRisingProbe = false;
  // The flight lasts about 2 * 12 / 19.62 = 1.2 s, and the 120 frames have to outlast it for the
  // landing checks below to hold.
  for (int i = 0; i < 120; ++i) {
    scene.frames(1);
    highest = std::max(highest, position().y);
    // The probe is expected at 0.01 while rising and back at its original length after landing, so
    // the short value has to be caught during the flight.
    sawRisingProbe |= scene.controller().m_GroundCheckDistance == 0.01f;
  }
  // 12 m/s up against twice the gravity: about 3.7 m.
  EXPECT_NEAR(highest - WalkingScene::kGroundTop, 12.0f * 12.0f / (4.0f * 9.81f), 0.4f);
  EXPECT_TRUE(sawRisingProbe);
  EXPECT_TRUE(scene.controller().m_IsGrounded);
  EXPECT_EQ(scene.controller().m_GroundCheckDistance, scene.controller().m_OrigGroundCheckDistance);
  EXPECT_NEAR(position().y, WalkingScene::kGroundTop, 0.05f);
}

TEST_F(CharacterTest, ForwardAndTurnEaseToZeroOnceTheInputStops) {
  scene.joystick(0.6f, 0.8f);
  scene.seconds(1.0f);
  const float forward = scene.animator().getFloat("Forward");
  ASSERT_GT(forward, 0.5f);
  scene.joystick(0.0f, 0.0f);
  // After three frames the value must lie strictly between its old level and zero, which rules out
  // both a sudden stop and no reaction at all.
  scene.frames(3);
  const float eased = scene.animator().getFloat("Forward");
  EXPECT_GT(eased, 0.05f);
  EXPECT_LT(eased, forward);
  scene.seconds(0.6f);
  EXPECT_NEAR(scene.animator().getFloat("Forward"), 0.0f, 0.02f);
  EXPECT_NEAR(scene.animator().getFloat("Turn"), 0.0f, 0.02f);
  EXPECT_EQ(scene.animator().speed(), 1.0f);
}

TEST_F(CharacterTest, HoldingCCrouchesAtHalfHeightAndStandsUpAgain) {
  // The standing height is read before the key is pressed, because crouching changes this same
  // capsule.
  const float standing = scene.capsule().height();
  scene.engine().input().pressKey("C");
  scene.frames(3);
  EXPECT_TRUE(scene.controller().m_Crouching);
  EXPECT_FLOAT_EQ(scene.capsule().height(), standing * 0.5f);
  EXPECT_TRUE(scene.animator().getBool("Crouch"));

  scene.engine().input().releaseKey("C");
  scene.frames(3);
  EXPECT_FALSE(scene.controller().m_Crouching);
  EXPECT_FLOAT_EQ(scene.capsule().height(), standing);
}

TEST_F(CharacterTest, StaysCrouchedUnderALowCeiling) {
  scene.engine().input().pressKey("C");
  scene.frames(3);
  platform::SceneObject& ceiling = scene.engine().world().create("Ceiling");
  // The box is 0.2 thick and centred 1.5 above the character's position, so its underside is at
  // 1.4. The crouched capsule of 0.9 fits below it and the standing one of 1.8 does not.
  ceiling.setWorldPosition(position() + glm::vec3(0.0f, 1.5f, 0.0f));
  ceiling.addComponent<platform::BoxCollider>().setSize({3.0f, 0.2f, 3.0f});
  // A frame passes with the ceiling in place while C is still held, so the obstacle exists before
  // the character tries to stand up.
  scene.frames(1);
  scene.engine().input().releaseKey("C");
  scene.frames(5);
  EXPECT_TRUE(scene.controller().m_Crouching);
  EXPECT_FLOAT_EQ(scene.capsule().height(), 0.9f);

  scene.engine().world().destroy(ceiling);
  scene.frames(5);
  EXPECT_FALSE(scene.controller().m_Crouching);
}

// This test builds its own scene, because the log sink must be listening and the camera gone
// before the test lets time run; the fixture's SetUp would already have run half a second with a
// camera.
TEST(CharacterWithoutCamera, WarnsOnceAndWalksInWorldAxes) {
  int warnings = 0;
  const int sink = platform::addLogSink([&](platform::LogLevel, std::string_view line) {
    if (line == UserControlThirdPerson::kNoCameraWarning) ++warnings;
  });
  WalkingScene scene("character-no-camera");
  scene.engine().world().destroy(scene.camera());
  scene.seconds(0.5f);
  const glm::vec3 from = scene.player().worldPosition();
  scene.joystick(1.0f, 0.0f);
  scene.seconds(1.5f);
  platform::removeLogSink(sink);
  // Two seconds of frames without a camera produce one warning, so the message is not repeated per
  // frame.
  EXPECT_EQ(warnings, 1);
  const glm::vec3 walked = scene.player().worldPosition() - from;
  EXPECT_GT(walked.x, 3.0f);
  EXPECT_LT(std::abs(walked.z), 0.1f * walked.x);
}

}  // namespace
}  // namespace mz::player
