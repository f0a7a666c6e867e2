/*
 * Carries the player through a portal by watching which side of the portal's plane the player is
 * on. The trigger reports set PlayerIsOverLapping, and while it is set onFrame measures the side
 * each frame. A negative side leads to teleport, which clears the flag and schedules useUp.
 */
#include "level/portal_teleporter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "state/scene_names.h"

namespace mz::level {

namespace {

constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};

bool isPlayer(const platform::SceneObject& other) { return other.tag() == state::kPlayerTag; }

// Every frame while the character is inside: a fixed buffer, so the check allocates nothing.
void logDot(float d) {
  // Room for the longer label, 19 characters, and the number, which %g keeps to six significant
  // digits.
  char line[64];
  std::snprintf(line, sizeof line, "%s%g", d < 0.0f ? "Dot if Product : " : "Dot Else Product : ", d);
  platform::logDebug(line);
}

}  // namespace

float angleBetween(const glm::quat& a, const glm::quat& b) {
  // A quaternion and its negative are the same rotation, hence the absolute value. The cap at 1
  // keeps a rounding excess from making acos return NaN. Rotations 90 degrees apart give a dot of
  // 0.707, so acos gives 45 degrees, doubled to 90.
  const float dot = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return glm::degrees(2.0f * std::acos(dot));
}

void PortalTeleporter::onTriggerEntered(platform::SceneObject& other) {
  if (isPlayer(other)) PlayerIsOverLapping = true;
}

void PortalTeleporter::onTriggerExited(platform::SceneObject& other) {
  if (isPlayer(other)) PlayerIsOverLapping = false;
}

void PortalTeleporter::onFrame() {
  if (!PlayerIsOverLapping) return;
  platform::SceneObject* player = Player.get();
  if (!player) return;
  const glm::vec3 offset = player->worldPosition() - object().worldPosition();
  // Positive in front of the plane, negative behind it: with up (0,0,1) and offset (0.2,0,-0.1), d
  // is -0.1 and the player is moved. Exactly 0 still counts as in front.
  const float d = glm::dot(object().up(), offset);
  logDot(d);
  if (d < 0.0f) teleport(*player, offset);
}

void PortalTeleporter::teleport(platform::SceneObject& player, const glm::vec3& offset) {
  const platform::SceneObject* reciever = Reciever.get();
  if (!reciever) return;
  const float diff = -angleBetween(object().worldRotation(), reciever->worldRotation());
  // One turn serves both rotation and offset, so they stay matched. At 90 degrees apart diff is
  // -90, and an offset of (1,0,0) becomes (0,0,1).
  const glm::quat turn = glm::angleAxis(glm::radians(diff), kWorldUp);
  player.setWorldRotation(turn * player.worldRotation());
  // The body keeps its velocity: only the pose changes.
  player.setWorldPosition(reciever->worldPosition() + turn * offset);
  // Cleared here without waiting for the exit report; otherwise the next frame would measure the
  // player's new place against this portal's plane.
  PlayerIsOverLapping = false;
  after(platform::TimeKind::Game, kUsedUpSeconds, [this] { useUp(); });
}

void PortalTeleporter::useUp() {
  if (platform::Camera* camera = PortalCamera.get()) camera->setEnabled(false);
  TeleportLevel.setActive(false);
}

}  // namespace mz::level
