/*
 * Puts an Animator with the locomotion states on a character with named limbs and checks the limb
 * poses, the state changes and the root motion. A test sets parameters first and then advances the
 * system in small fixed steps, because a change shows only once an update has seen it. The updates
 * pose the limbs and hand the root motion to a probe component, while the character itself stays
 * where it is. Expected speeds and cycle lengths are taken from a default LocomotionSettings
 * rather than written out here.
 */
#include "platform/anim/locomotion.h"

#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "platform/core/transform.h"

namespace mz::platform {
namespace {

// Adds up the root motion deltas and keeps the latest one as a velocity, so tests read travel and
// speed from here and not from the character's position.
struct VelocityProbe : ComponentOf<VelocityProbe> {
  static constexpr std::string_view kTypeName = "VelocityProbe";
  void onRootMotion(const glm::vec3& delta, const glm::quat&, float elapsed) override {
    travelled += delta;
    // A step of zero length would divide by zero; it leaves the previous velocity standing.
    if (elapsed > 0.0f) lastVelocity = delta / elapsed;
  }
  glm::vec3 travelled{0.0f};
  glm::vec3 lastVelocity{0.0f};
};

class LocomotionTest : public AnimFixture {
 protected:
  LocomotionTest() {
    for (const char* limb : {"Body", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg"}) {
      world.create(limb, &character);
    }
    addLocomotionStates(animator);
    animator.setApplyRootMotion(true);
  }
  // Where a limb hanging straight down points, in the character's frame.
  glm::vec3 limbDirection(const char* name) const {
    // The found child is dereferenced at once, so name must be one of the limbs the constructor
    // creates.
    return character.findChild(name)->localRotation() * glm::vec3(0.0f, -1.0f, 0.0f);
  }
  // Repeats the damped setFloat before each step, since damping moves the value only part of the
  // way per call. The small margin keeps rounding in t from adding a step: 0.1 s is five steps of
  // 0.02 s.
  void hold(float forward, float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.02f) {
      animator.setFloat("Forward", forward, 0.1f, 0.02f);
      system.update(0.02f, 0.02f);
    }
  }

  // Members are initialised from top to bottom, so the character must be declared before the two
  // components added to it. All three exist when the constructor body runs.
  SceneObject& character = world.create("Character");
  Animator& animator = character.addComponent<Animator>();
  VelocityProbe& probe = character.addComponent<VelocityProbe>();
};

TEST_F(LocomotionTest, FullForwardRunsAtTheRunSpeedAlongTheCharactersForward) {
  // Turned by 90 degrees, the character's forward points along x instead of z, so the checks below
  // fail if the delta arrives unrotated.
  character.setLocalRotation(yawDegrees(90.0f));
  animator.setFloat("Forward", 1.0f);
  run(1.0f, 0.02f);
  const LocomotionSettings defaults;
  EXPECT_NEAR(probe.travelled.x, defaults.runSpeed, 1e-3);
  EXPECT_NEAR(probe.travelled.z, 0.0f, 1e-4);
  EXPECT_LT(4.0f / defaults.runSpeed, 1.0f);  // a 4-unit cell in under a second
  EXPECT_EQ(character.localPosition(), glm::vec3(0.0f));
}

TEST_F(LocomotionTest, SpeedFollowsForwardAndPlaybackSpeed) {
  struct Case {
    float forward;
    float playback;
    float speed;  // fraction of the run speed
  };
  const LocomotionSettings defaults;
  // The expected fraction is forward times playback, as in 1.0 * 1.5 = 1.5. Without damping a
  // parameter takes its value at once, so one update per case is enough.
  for (const Case c : {Case{0.0f, 1.0f, 0.0f}, Case{0.5f, 1.0f, 0.5f}, Case{1.0f, 1.5f, 1.5f}}) {
    animator.setFloat("Forward", c.forward);
    animator.setSpeed(c.playback);
    system.update(0.02f, 0.02f);
    EXPECT_NEAR(glm::length(probe.lastVelocity), c.speed * defaults.runSpeed, 1e-3) << c.forward;
  }
}

TEST_F(LocomotionTest, NormalisedTimeRunsWithTheGait) {
  const LocomotionSettings defaults;
  animator.setFloat("Forward", 1.0f);
  // Half a cycle need not be a whole number of steps; steps of 1 ms keep that error well inside
  // the tolerance.
  run(defaults.runCycleSeconds * 0.5f, 0.001f);
  EXPECT_NEAR(animator.normalisedTime(), 0.5f, 0.01f);
  run(defaults.runCycleSeconds * 0.5f, 0.001f);
  // After a full cycle the time may read 0.998 or 0.002. Adding a half and wrapping turns these
  // into 0.498 and 0.502, so one tolerance covers both sides of the wrap.
  EXPECT_NEAR(std::fmod(animator.normalisedTime() + 0.5f, 1.0f), 0.5f, 0.01f);  // wrapped to the start
  // Standing still, a cycle is one slow breath.
  animator.setFloat("Forward", 0.0f);
  animator.play(kGroundedState);
  run(defaults.idleCycleSeconds * 0.25f, 0.01f);
  EXPECT_NEAR(animator.normalisedTime(), 0.25f, 0.01f);
}

TEST_F(LocomotionTest, LegsSwingOppositeEachOtherInStepWithTheArms) {
  const LocomotionSettings defaults;
  animator.setFloat("Forward", 1.0f);
  run(defaults.runCycleSeconds * 0.25f, 0.001f);  // a quarter stride: the left leg reaches forward
  // Forward is z in the character's frame, so a positive z means the limb reaches ahead. A unit
  // vector with a z of 0.4 leans about 24 degrees or more from straight down.
  EXPECT_GT(limbDirection("LeftLeg").z, 0.4f);
  EXPECT_LT(limbDirection("RightLeg").z, -0.4f);
  EXPECT_LT(limbDirection("LeftArm").z, 0.0f);
  EXPECT_GT(limbDirection("RightArm").z, 0.0f);
  // Half a cycle on, at three quarters of the stride, the legs have changed places and both signs
  // flip.
  run(defaults.runCycleSeconds * 0.5f, 0.001f);
  EXPECT_LT(limbDirection("LeftLeg").z, -0.4f);
  EXPECT_GT(limbDirection("RightLeg").z, 0.4f);
}

TEST_F(LocomotionTest, BoolParametersSwitchBetweenGroundedCrouchingAndAirborne) {
  struct Step {
    bool onGround;
    bool crouch;
    std::string_view state;
  };
  // The rows run in order on one animator, each starting in the state the row before left. Landing
  // with Crouch still set takes two updates, first to grounded and then to crouching, which is why
  // the same inputs appear twice in a row.
  const Step steps[] = {{true, false, kGroundedState}, {true, true, kCrouchingState}, {false, true, kAirborneState},
                        {true, true, kGroundedState},  {true, true, kCrouchingState}, {true, false, kGroundedState},
                        {false, false, kAirborneState}};
  for (const Step& s : steps) {
    animator.setBool("OnGround", s.onGround);
    animator.setBool("Crouch", s.crouch);
    system.update(0.02f, 0.02f);
    EXPECT_TRUE(animator.isInState(s.state)) << "expected " << s.state << ", in " << animator.currentStateName();
  }
}

TEST_F(LocomotionTest, CrouchingLowersTheBodyAndWalksSlower) {
  const glm::vec3 standing = character.findChild("Body")->localPosition();
  animator.setBool("Crouch", true);
  animator.setFloat("Forward", 1.0f);
  run(0.5f, 0.02f);
  const LocomotionSettings defaults;
  EXPECT_NEAR(character.findChild("Body")->localPosition().y, standing.y - defaults.crouchDrop, 1e-4);
  EXPECT_NEAR(glm::length(probe.lastVelocity), defaults.runSpeed * defaults.crouchSpeedFactor, 1e-3);
  animator.setBool("Crouch", false);
  run(0.5f, 0.02f);
  // Forward is still 1, so this is a running pose and not the untouched one measured at the start;
  // only a lower bound is checked.
  EXPECT_GT(character.findChild("Body")->localPosition().y, standing.y - 0.1f);
}

TEST_F(LocomotionTest, AirborneMakesNoRootMotionAndLeadsWithTheJumpLeg) {
  animator.setBool("OnGround", false);
  // With this value a grounded character would travel, so the unchanged total below comes from
  // being airborne, including the steps in which the blend is still running.
  animator.setFloat("Forward", 1.0f);
  animator.setFloat("Jump", 6.0f);
  for (const float leg : {1.0f, -1.0f}) {
    animator.setFloat("JumpLeg", leg);
    const glm::vec3 before = probe.travelled;
    run(0.4f, 0.02f);  // past the blend into the air pose
    // Exact comparison works because adding zero deltas leaves the sum unchanged.
    EXPECT_EQ(probe.travelled, before);
    // A positive JumpLeg puts the left leg in front, a negative one the right.
    const float lead = leg > 0.0f ? limbDirection("LeftLeg").z : limbDirection("RightLeg").z;
    const float trail = leg > 0.0f ? limbDirection("RightLeg").z : limbDirection("LeftLeg").z;
    EXPECT_GT(lead, trail + 0.3f) << leg;
  }
}

TEST_F(LocomotionTest, ForwardEasesInWithDamping) {
  hold(1.0f, 0.1f);
  const float early = animator.getFloat("Forward");
  // Carries on from the value the first hold reached, so 0.6 s have passed in all by the last
  // check.
  hold(1.0f, 0.5f);
  EXPECT_GT(early, 0.4f);
  EXPECT_LT(early, 0.8f);
  EXPECT_GT(animator.getFloat("Forward"), 0.99f);
}

}  // namespace
}  // namespace mz::platform
