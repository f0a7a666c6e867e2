// A portal's passage: on the portal's trigger volume, whose up axis points out of the portal's
// front. A character that crosses the portal's plane from the front is turned and moved to the
// receiving portal, keeping its velocity; 3.5 s of game time later the portal is used up.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class Camera;
}

namespace mz::level {

class PortalTeleporter : public platform::ComponentOf<PortalTeleporter> {
 public:
  static constexpr std::string_view kTypeName = "PortalTeleporter";
  // Game seconds from a passage until the portal's camera goes off and its part of the level hides.
  static constexpr double kUsedUpSeconds = 3.5;

  platform::ObjectRef Player;
  platform::ObjectRef Reciever;  // the receiving portal's frame
  platform::CompRef<platform::Camera> PortalCamera;
  platform::ObjectRef TeleportLevel;  // hidden once the portal is used up
  bool PlayerIsOverLapping = false;

  void onTriggerEntered(platform::SceneObject& other) override;
  void onTriggerExited(platform::SceneObject& other) override;
  void onFrame() override;
  // A hidden volume loses its pairs without exit reports: the character is no longer inside.
  void onDisabled() override { PlayerIsOverLapping = false; }

 private:
  void teleport(platform::SceneObject& player, const glm::vec3& offset);
  void useUp();
};

// The unsigned angle in degrees (0 … 180) between two rotations.
float angleBetween(const glm::quat& a, const glm::quat& b);

}  // namespace mz::level
