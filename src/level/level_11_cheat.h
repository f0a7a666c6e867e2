// Level 11's teleportation plane, switched by two trigger volumes: the one in front of it shows
// it, the one behind it hides it, so the portal works only for a character coming from the front.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::level {

class Level_11_CheatFront : public platform::ComponentOf<Level_11_CheatFront> {
 public:
  static constexpr std::string_view kTypeName = "Level_11_CheatFront";
  platform::ObjectRef TeleportationPlane;
  void onTriggerEntered(platform::SceneObject& other) override;
};

class Level_11_CheatBack : public platform::ComponentOf<Level_11_CheatBack> {
 public:
  static constexpr std::string_view kTypeName = "Level_11_CheatBack";
  platform::ObjectRef TeleportationPlane;
  void onTriggerEntered(platform::SceneObject& other) override;
};

}  // namespace mz::level
