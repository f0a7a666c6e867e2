// The exit's light: hidden when the level starts, switched on for good when anything comes near.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::level {

class EndLightTrigger : public platform::ComponentOf<EndLightTrigger> {
 public:
  static constexpr std::string_view kTypeName = "EndLightTrigger";

  platform::ObjectRef EndLight;

  void onStart() override;
  void onTriggerEntered(platform::SceneObject& other) override;
};

}  // namespace mz::level
