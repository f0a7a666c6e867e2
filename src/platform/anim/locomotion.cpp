/*
 * Computes the character's limb pose and forward movement from the animator's parameters instead
 * of from keys. sample() picks the pose function of its stance, which fills a Pose, and then
 * copies it out in the order of the Channel enum. cycleSeconds() sets how fast the gait phase
 * runs, and rootDelta() how far the character moves. The motions keep no running state, so equal
 * phase and parameters give an equal pose. addLocomotionStates() connects the three stances on an
 * animator.
 */
#include "platform/anim/locomotion.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/anim/animator.h"
#include "platform/core/transform.h"

namespace mz::platform {
namespace {

// Channel order of every stance, so that cross-fades between them line up.
enum Channel { kBodyOffset, kBodyTurn, kHead, kLeftArm, kRightArm, kLeftLeg, kRightLeg, kChannelCount };

// The order must match the Channel enum, because sample() writes by enum index; change both
// together.
std::vector<ChannelSpec> limbChannels() {
  return {{"Body", AnimProperty::Position},     {"Body", AnimProperty::Rotation},
          {"Head", AnimProperty::Rotation},     {"LeftArm", AnimProperty::Rotation},
          {"RightArm", AnimProperty::Rotation}, {"LeftLeg", AnimProperty::Rotation},
          {"RightLeg", AnimProperty::Rotation}};
}

float forwardOf(const AnimParams& params) { return std::clamp(params.getFloat(kForwardParam), 0.0f, 1.0f); }
// Accepts a half turn either way, but the pose functions clamp again to -1..1, so a sharper turn
// than 1 radian doesn't steer the pose further.
float turnOf(const AnimParams& params) {
  return std::clamp(params.getFloat(kTurnParam), -glm::pi<float>(), glm::pi<float>());
}

// A limb hanging down swings forward for positive degrees (towards +z).
glm::quat swing(float degrees, float outward = 0.0f) { return eulerDegrees(-degrees, 0.0f, outward); }
// The torso leans forward for positive pitch and to the character's right for positive roll.
glm::quat lean(float pitch, float yaw, float roll) { return eulerDegrees(pitch, yaw, -roll); }

}  // namespace

// Starts as the built pose, so a stance sets only what it moves: the airborne one leaves the body
// offset at zero.
struct LocomotionMotion::Pose {
  glm::vec3 bodyOffset{0.0f};
  glm::quat body{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat head{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat leftArm{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat rightArm{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat leftLeg{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat rightLeg{1.0f, 0.0f, 0.0f, 0.0f};
};

LocomotionMotion::LocomotionMotion(Stance stance, const LocomotionSettings& settings)
    : stance_(stance), settings_(settings), channels_(limbChannels()) {}

float LocomotionMotion::cycleSeconds(const AnimParams& params) const {
  // The airborne pose ignores the phase, so any steady length will do.
  if (stance_ == Stance::Airborne) return 1.0f;
  // Cadence rises quickly from a breath to a walk, then more slowly to a run.
  const float idle = 1.0f / std::max(settings_.idleCycleSeconds, 0.1f);
  const float run = 1.0f / std::max(settings_.runCycleSeconds, 0.1f);
  // The square root gives the quick early rise. With the default settings, Forward 0.25 gives
  // 0.333 + 1.280 x 0.5 = 0.973 cycles per second, or about 1.03 s a cycle; crouching stretches
  // that to about 1.28 s.
  const float cadence = idle + (run - idle) * std::sqrt(forwardOf(params));
  return (stance_ == Stance::Crouching ? 1.25f : 1.0f) / cadence;
}

void LocomotionMotion::poseGrounded(float phase, float forward, float turn, Pose& pose) const {
  const float angle = phase * glm::two_pi<float>();
  const float s = std::sin(angle);
  const float steer = std::clamp(turn, -1.0f, 1.0f);
  // Turning on the spot still shuffles the feet a little.
  const float stride = std::max(settings_.strideDegrees * forward, 12.0f * std::abs(steer) * (1.0f - forward));
  const float breath = 0.01f * std::sin(angle) * (1.0f - forward);
  // The doubled angle lifts the body twice a cycle, once per step: highest as the legs pass each
  // other, lowest at full swing. Breathing fades out as Forward nears 1.
  pose.bodyOffset.y = settings_.bobHeight * forward * (0.5f + 0.5f * std::cos(2.0f * angle)) + breath;
  pose.body = lean(10.0f * forward, 6.0f * forward * s, 8.0f * steer * forward);
  pose.head = lean(-5.0f * forward, 20.0f * steer, 0.0f);
  pose.leftLeg = swing(stride * s);
  pose.rightLeg = swing(-stride * s);
  // Each arm swings against the leg on its own side. The outward angle has opposite signs left and
  // right, so both arms move away from the body.
  pose.leftArm = swing(-0.8f * stride * s, 4.0f + 6.0f * forward);
  pose.rightArm = swing(0.8f * stride * s, -4.0f - 6.0f * forward);
}

void LocomotionMotion::poseCrouching(float phase, float forward, float turn, Pose& pose) const {
  const float s = std::sin(phase * glm::two_pi<float>());
  // The stride depends on Forward alone, so turning on the spot while crouched doesn't move the
  // feet, and standing still holds the pose.
  const float stride = 0.5f * settings_.strideDegrees * forward;
  pose.bodyOffset.y = -settings_.crouchDrop;
  pose.body = lean(25.0f, 0.0f, 4.0f * std::clamp(turn, -1.0f, 1.0f) * forward);
  pose.head = lean(-20.0f, 15.0f * std::clamp(turn, -1.0f, 1.0f), 0.0f);
  // The gait swings around a bent rest angle: with the default stride each leg moves between 15
  // and 55 degrees at full Forward.
  pose.leftLeg = swing(35.0f + stride * s);
  pose.rightLeg = swing(35.0f - stride * s);
  pose.leftArm = swing(20.0f - 0.6f * stride * s, 6.0f);
  pose.rightArm = swing(20.0f + 0.6f * stride * s, -6.0f);
}

void LocomotionMotion::poseAirborne(const AnimParams& params, Pose& pose) const {
  // +1 rising fast, -1 falling fast.
  const float rise = std::clamp(params.getFloat(kJumpParam) / 6.0f, -1.0f, 1.0f);
  // Maps falling to rising onto 0..1. A Jump of 3 gives a rise of 0.5 and a tuck of 0.75, so the
  // leading leg is at 42.5 degrees, the trailing one at 8.75 and the arms spread by 32.5.
  const float tuck = 0.5f + 0.5f * rise;
  // Zero counts as positive, so the left leg leads unless JumpLeg is negative.
  const float lead = params.getFloat(kJumpLegParam) < 0.0f ? -1.0f : 1.0f;
  const float leading = 20.0f + 30.0f * tuck;
  const float trailing = -10.0f + 25.0f * tuck;
  pose.leftLeg = swing(lead > 0.0f ? leading : trailing);
  pose.rightLeg = swing(lead > 0.0f ? trailing : leading);
  // Arms rise and spread as the character comes down.
  const float spread = 25.0f + 30.0f * (1.0f - tuck);
  pose.leftArm = swing(30.0f * tuck, spread);
  pose.rightArm = swing(30.0f * tuck, -spread);
  pose.body = lean(8.0f * tuck, 0.0f, 0.0f);
  pose.head = lean(-6.0f * (1.0f - tuck), 0.0f, 0.0f);
}

void LocomotionMotion::sample(float normalised, const AnimParams& params, std::span<glm::vec4> out) const {
  Pose pose;
  switch (stance_) {
    case Stance::Grounded:
      poseGrounded(normalised, forwardOf(params), turnOf(params), pose);
      break;
    case Stance::Crouching:
      poseCrouching(normalised, forwardOf(params), turnOf(params), pose);
      break;
    case Stance::Airborne:
      poseAirborne(params, pose);
      break;
  }
  // Writes all seven channels or none, so a short output is never half filled.
  if (out.size() < kChannelCount) return;
  out[kBodyOffset] = glm::vec4(pose.bodyOffset, 0.0f);
  out[kBodyTurn] = toVec4(pose.body);
  out[kHead] = toVec4(pose.head);
  out[kLeftArm] = toVec4(pose.leftArm);
  out[kRightArm] = toVec4(pose.rightArm);
  out[kLeftLeg] = toVec4(pose.leftLeg);
  out[kRightLeg] = toVec4(pose.rightLeg);
}

// Distance comes from elapsed seconds and not from the phase, so a change of cadence doesn't alter
// the speed. By default a full crouch walk covers 5.5 x 0.4 = 2.2 units a second. In the air this
// adds no movement.
glm::vec3 LocomotionMotion::rootDelta(double, double, float seconds, const AnimParams& params) const {
  if (stance_ == Stance::Airborne) return glm::vec3(0.0f);
  const float factor = stance_ == Stance::Crouching ? settings_.crouchSpeedFactor : 1.0f;
  return glm::vec3(0.0f, 0.0f, forwardOf(params) * settings_.runSpeed * factor * seconds);
}

void addLocomotionStates(Animator& animator, const LocomotionSettings& settings) {
  animator.addState(std::string(kGroundedState), std::make_shared<LocomotionMotion>(Stance::Grounded, settings));
  animator.addState(std::string(kCrouchingState), std::make_shared<LocomotionMotion>(Stance::Crouching, settings));
  animator.addState(std::string(kAirborneState), std::make_shared<LocomotionMotion>(Stance::Airborne, settings));
  // Added first so that leaving the ground wins over a crouch change in the same update, from
  // standing and crouching alike. Landing leads only to Grounded; if Crouch is still set, a later
  // update moves on to Crouching.
  animator.addTransition({"", std::string(kAirborneState), std::string(kOnGroundParam), false, 0.15f});
  animator.addTransition(
      {std::string(kAirborneState), std::string(kGroundedState), std::string(kOnGroundParam), true, 0.1f});
  animator.addTransition(
      {std::string(kGroundedState), std::string(kCrouchingState), std::string(kCrouchParam), true, 0.2f});
  animator.addTransition(
      {std::string(kCrouchingState), std::string(kGroundedState), std::string(kCrouchParam), false, 0.2f});
  // Must be true before the first update, or the transition from any state would switch to
  // Airborne at once. Playing comes last because the state has to exist by then.
  animator.setBool(kOnGroundParam, true);
  animator.play(kGroundedState);
}

}  // namespace mz::platform
