/*
 * Turns one movement request per physics step into rotation, jump velocity, capsule size and
 * animator parameters. The order in Move matters: the ground probe comes first, the turn and
 * forward amounts follow, then the grounded or airborne step, the capsule, and last the animator,
 * which reads what the others left. Move sets no walking speed; that arrives through onRootMotion,
 * which converts the animation's displacement into body velocity. The probe length is shared
 * state, shortened by a jump or a rise and restored once the body stops rising.
 */
#include "player/character_controller_third_person.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/anim/animator.h"
#include "platform/anim/locomotion.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "player/player_services.h"

namespace mz::player {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Removes the part of v that lies along the normal. Dividing by the squared length allows a normal
// of any length, and a near-zero one returns v unchanged instead of dividing by zero.
glm::vec3 projectOnPlane(const glm::vec3& v, const glm::vec3& normal) {
  const float lengthSquared = glm::dot(normal, normal);
  if (lengthSquared < 1e-12f) return v;
  return v - normal * (glm::dot(v, normal) / lengthSquared);
}

}  // namespace

void CharacterControllerThirdPerson::onStart() {
  platform::SceneObject& self = object();
  m_Animator = self.getComponent<platform::Animator>();
  m_Rigidbody = self.getComponent<platform::RigidBody>();
  m_Capsule = self.getComponent<platform::CapsuleCollider>();
  if (m_Capsule) {
    m_CapsuleHeight = m_Capsule->height();
    m_CapsuleCenter = m_Capsule->center();
  }
  if (m_Rigidbody) m_Rigidbody->setFrozenRotation(glm::bvec3(true));
  // Saved before a jump can shorten the probe, since HandleAirborneMovement restores this value.
  m_OrigGroundCheckDistance = m_GroundCheckDistance;
}

void CharacterControllerThirdPerson::Move(glm::vec3 move, bool crouch, bool jump) {
  if (!m_Rigidbody || !m_Animator || !m_Capsule) return;
  platform::EngineServices* engine = engineOf(*this);
  const float deltaTime = engine ? engine->time().deltaTime() : platform::Time::kFixedStep;

  if (glm::length(move) > 1.0f) move = glm::normalize(move);
  // From world to local space, so that z means ahead and x means sideways for the amounts below.
  move = glm::inverse(object().worldRotation()) * move;
  CheckGroundStatus();
  move = projectOnPlane(move, m_GroundNormal);
  // An angle in radians: on level ground a local move of (1, 0, 0) gives about 1.57 with a forward
  // amount of 0, a turn on the spot. No move gives 0, so no turn.
  m_TurnAmount = std::atan2(move.x, move.z);
  m_ForwardAmount = move.z;
  ApplyExtraTurnRotation(deltaTime);

  if (m_IsGrounded) {
    HandleGroundedMovement(crouch, jump);
  } else {
    HandleAirborneMovement();
  }
  ScaleCapsuleForCrouching(crouch);
  PreventStandingInLowHeadroom();
  UpdateAnimator(move, deltaTime);
}

void CharacterControllerThirdPerson::CheckGroundStatus() {
  platform::PhysicsWorld* physics = platform::physicsOf(world());
  // The ray starts 0.1 above the object's position, so a probe of 0.1 ends right at that position.
  // The rising probe of 0.01 ends 0.09 above it, which keeps a floor at the feet out of reach.
  const glm::vec3 origin = object().worldPosition() + kUp * 0.1f;
  const auto hit = physics ? physics->raycast(origin, -kUp, m_GroundCheckDistance, &object()) : std::nullopt;
  m_IsGrounded = hit.has_value();
  m_GroundNormal = hit ? hit->normal : kUp;
  setRootMotion(m_IsGrounded);
}

void CharacterControllerThirdPerson::ApplyExtraTurnRotation(float deltaTime) {
  // A forward amount of 0.5 with speeds 180 and 360 gives 270. Moving backwards clamps to 0 and so
  // uses the stationary speed.
  const float turnSpeed = std::lerp(m_StationaryTurnSpeed, m_MovingTurnSpeed, std::clamp(m_ForwardAmount, 0.0f, 1.0f));
  platform::SceneObject& self = object();
  self.setWorldRotation(self.worldRotation() * platform::yawDegrees(m_TurnAmount * turnSpeed * deltaTime));
}

void CharacterControllerThirdPerson::HandleGroundedMovement(bool crouch, bool jump) {
  // The animator must also have reached its grounded state, so touching the floor is not enough
  // for another jump.
  if (!jump || crouch || !m_Animator->isInState(platform::kGroundedState)) return;
  const glm::vec3 velocity = m_Rigidbody->velocity();
  m_Rigidbody->setVelocity({velocity.x, m_JumpPower, velocity.z});
  // CheckGroundStatus set the flag and root motion earlier in this same step. Both are cleared
  // here so that root motion cannot replace the jump's horizontal velocity and the animator sees
  // the character airborne at once.
  m_IsGrounded = false;
  setRootMotion(false);
  m_GroundCheckDistance = kJumpProbe;
}

void CharacterControllerThirdPerson::HandleAirborneMovement() {
  // Only the excess over plain gravity is added: a multiplier of 2 adds one more kGravity, and 1
  // adds nothing.
  const glm::vec3 extraGravity =
      platform::PhysicsWorld::kGravity * m_GravityMultiplier - platform::PhysicsWorld::kGravity;
  m_Rigidbody->addForce(extraGravity);
  // Not rising counts as falling: a body the floor holds up reports exactly 0, never less.
  m_GroundCheckDistance = m_Rigidbody->velocity().y <= 0.0f ? m_OrigGroundCheckDistance : kRisingProbe;
}

bool CharacterControllerThirdPerson::headroomBlocked() {
  platform::PhysicsWorld* physics = platform::physicsOf(world());
  if (!physics) return false;
  // The cast uses the standing height saved in onStart, not the current one, so crouching does not
  // change the answer.
  const float radius = m_Capsule->radius() * k_Half;
  const glm::vec3 origin = object().worldPosition() + kUp * radius;
  return physics->sphereCast(origin, radius, kUp, m_CapsuleHeight - radius, &object()).has_value();
}

void CharacterControllerThirdPerson::ScaleCapsuleForCrouching(bool crouch) {
  if (m_IsGrounded && crouch) {
    // Without this return a held crouch would halve the capsule again every step: 1.6, 0.8, 0.4.
    if (m_Crouching) return;
    m_Capsule->setHeight(m_Capsule->height() * k_Half);
    m_Capsule->setCenter(m_Capsule->center() * k_Half);
    m_Crouching = true;
    return;
  }
  // Under a low ceiling the capsule keeps its present size, so a halved one stays halved until
  // there is room to stand.
  if (headroomBlocked()) {
    m_Crouching = true;
    return;
  }
  m_Capsule->setHeight(m_CapsuleHeight);
  m_Capsule->setCenter(m_CapsuleCenter);
  m_Crouching = false;
}

void CharacterControllerThirdPerson::PreventStandingInLowHeadroom() {
  if (!m_Crouching && headroomBlocked()) m_Crouching = true;
}

void CharacterControllerThirdPerson::UpdateAnimator(const glm::vec3& move, float deltaTime) {
  platform::Animator& animator = *m_Animator;
  animator.setFloat(platform::kForwardParam, m_ForwardAmount, kDampTime, deltaTime);
  animator.setFloat(platform::kTurnParam, m_TurnAmount, kDampTime, deltaTime);
  animator.setBool(platform::kCrouchParam, m_Crouching);
  animator.setBool(platform::kOnGroundParam, m_IsGrounded);
  // Written only in the air, so after landing the parameter keeps the last airborne vertical
  // speed.
  if (!m_IsGrounded) animator.setFloat(platform::kJumpParam, m_Rigidbody->velocity().y);

  if (m_IsGrounded) {
    const float cycle = animator.normalisedTime() + m_RunCycleLegOffset;
    // Only the fraction of the cycle counts: a time of 2.5 plus an offset of 0.2 gives phase 0.7,
    // the second half, so the leg value is the negated forward amount.
    const float phase = cycle - std::floor(cycle);
    const float leg = phase < k_Half ? 1.0f : -1.0f;
    animator.setFloat(platform::kJumpLegParam, leg * m_ForwardAmount);
  }
  const bool moving = glm::length(move) > 0.0f;
  animator.setSpeed(m_IsGrounded && moving ? m_AnimSpeedMultiplier : 1.0f);
}

void CharacterControllerThirdPerson::onRootMotion(const glm::vec3& delta, const glm::quat& /*rotation*/,
                                                  float elapsed) {
  // Written as a negated comparison so that a NaN is turned away along with zero and negative
  // times, before the division.
  if (!m_IsGrounded || !(elapsed > 0.0f) || !m_Rigidbody) return;
  glm::vec3 velocity = delta * m_MoveSpeedMultiplier / elapsed;
  // The vertical speed stays with the physics, so gravity is not cancelled by the animation.
  velocity.y = m_Rigidbody->velocity().y;
  m_Rigidbody->setVelocity(velocity);
}

void CharacterControllerThirdPerson::setRootMotion(bool on) {
  if (m_Animator) m_Animator->setApplyRootMotion(on);
}

}  // namespace mz::player
