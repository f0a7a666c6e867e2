// Moves the character: turns it towards the move direction, probes for ground, jumps, crouches
// under low ceilings and drives the locomotion animation, whose root motion becomes the rigid
// body's velocity while grounded.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class Animator;
class CapsuleCollider;
class RigidBody;
}  // namespace mz::platform

namespace mz::player {

class CharacterControllerThirdPerson : public platform::ComponentOf<CharacterControllerThirdPerson> {
 public:
  static constexpr std::string_view kTypeName = "CharacterControllerThirdPerson";
  static constexpr float k_Half = 0.5f;
  static constexpr float kDampTime = 0.1f;   // seconds for "Forward" and "Turn" to follow
  static constexpr float kJumpProbe = 0.1f;  // probe length right after a jump
  static constexpr float kRisingProbe = 0.01f;

  // Settings.
  float m_MovingTurnSpeed = 360.0f;  // degrees per second per unit of turn, at full speed
  float m_StationaryTurnSpeed = 180.0f;
  float m_JumpPower = 12.0f;
  float m_GravityMultiplier = 2.0f;
  float m_RunCycleLegOffset = 0.2f;
  float m_MoveSpeedMultiplier = 1.0f;
  float m_AnimSpeedMultiplier = 1.0f;
  float m_GroundCheckDistance = 0.1f;  // changed while airborne

  // State.
  platform::CompRef<platform::RigidBody> m_Rigidbody;
  platform::CompRef<platform::Animator> m_Animator;
  platform::CompRef<platform::CapsuleCollider> m_Capsule;
  bool m_IsGrounded = false;
  float m_OrigGroundCheckDistance = 0.1f;
  float m_TurnAmount = 0.0f;
  float m_ForwardAmount = 0.0f;
  glm::vec3 m_GroundNormal{0.0f, 1.0f, 0.0f};
  float m_CapsuleHeight = 0.0f;
  glm::vec3 m_CapsuleCenter{0.0f};
  bool m_Crouching = false;

  void onStart() override;
  // Once per physics step: `move` is a world direction of length up to 1 (longer is normalised).
  void Move(glm::vec3 move, bool crouch, bool jump);
  void onRootMotion(const glm::vec3& delta, const glm::quat& rotation, float elapsed) override;

 private:
  void CheckGroundStatus();
  void ApplyExtraTurnRotation(float deltaTime);
  void HandleGroundedMovement(bool crouch, bool jump);
  void HandleAirborneMovement();
  void ScaleCapsuleForCrouching(bool crouch);
  void PreventStandingInLowHeadroom();
  void UpdateAnimator(const glm::vec3& move, float deltaTime);
  // The upward sphere cast that finds a ceiling lower than the standing capsule.
  bool headroomBlocked();
  void setRootMotion(bool on);
};

}  // namespace mz::player
