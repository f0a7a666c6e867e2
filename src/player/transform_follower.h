// Keeps an object at an offset from a target object, aiming at it or copying its rotation.
#pragma once

#include <glm/vec3.hpp>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::player {

enum class Space { Self, World };

class TransformFollower : public platform::ComponentOf<TransformFollower> {
 public:
  static constexpr std::string_view kTypeName = "TransformFollower";

  platform::ObjectRef target;
  glm::vec3 offsetPosition{0.0f};
  Space offsetPositionSpace = Space::Self;  // Self: in the target's own frame
  bool lookAt = true;                       // else copy the target's rotation

  void onLateFrame() override;
};

}  // namespace mz::player
