// The character's locomotion: procedural states that pose the limbs from the parameters and move
// the character by root motion.
//
//   "Grounded"   walk/run/turn blended by "Forward" (0..1) and "Turn" (-pi..pi); root motion
//                along the character's forward, "Forward" x the run speed
//   "Crouching"  while "Crouch" is true: a lower, slower crouch walk
//   "Airborne"   while "OnGround" is false: the legs tuck while rising ("Jump" > 0) and reach for
//                the ground while falling; "JumpLeg" picks the leading leg
//
// The posed children are found by name below the animated object: "Body", "Head", "LeftArm",
// "RightArm", "LeftLeg", "RightLeg" (rotations about their own pivots, relative to the built pose).
// Normalised time runs with the gait: one cycle is a full stride, left step and right step.
#pragma once

#include <string_view>

#include "platform/anim/motion.h"

namespace mz::platform {

class Animator;

inline constexpr std::string_view kGroundedState = "Grounded";
inline constexpr std::string_view kCrouchingState = "Crouching";
inline constexpr std::string_view kAirborneState = "Airborne";

// The parameters the states read; the character's controller sets them every step.
inline constexpr std::string_view kForwardParam = "Forward";
inline constexpr std::string_view kTurnParam = "Turn";
inline constexpr std::string_view kCrouchParam = "Crouch";
inline constexpr std::string_view kOnGroundParam = "OnGround";
inline constexpr std::string_view kJumpParam = "Jump";
inline constexpr std::string_view kJumpLegParam = "JumpLeg";

struct LocomotionSettings {
  float runSpeed = 5.5f;           // units per second at "Forward" 1: a maze cell in about 0.8 s
  float crouchSpeedFactor = 0.4f;  // crouch walk speed relative to the run
  float runCycleSeconds = 0.62f;   // one stride at full speed
  float idleCycleSeconds = 3.0f;   // one breath while standing
  float strideDegrees = 40.0f;     // leg swing at full speed; the arms swing a little less
  float bobHeight = 0.06f;         // body rise and fall at full speed
  float crouchDrop = 0.35f;        // how far the body sinks when crouching
};

enum class Stance { Grounded, Crouching, Airborne };

class LocomotionMotion final : public Motion {
 public:
  LocomotionMotion(Stance stance, const LocomotionSettings& settings);

  const std::vector<ChannelSpec>& channels() const override { return channels_; }
  bool loops() const override { return true; }
  float cycleSeconds(const AnimParams& params) const override;
  void sample(float normalised, const AnimParams& params, std::span<glm::vec4> out) const override;
  glm::vec3 rootDelta(double from, double to, float seconds, const AnimParams& params) const override;

 private:
  struct Pose;
  void poseGrounded(float phase, float forward, float turn, Pose& pose) const;
  void poseCrouching(float phase, float forward, float turn, Pose& pose) const;
  void poseAirborne(const AnimParams& params, Pose& pose) const;

  Stance stance_;
  LocomotionSettings settings_;
  std::vector<ChannelSpec> channels_;
};

// Adds the three states and the transitions between them, and starts "Grounded".
void addLocomotionStates(Animator& animator, const LocomotionSettings& settings = {});

}  // namespace mz::platform
