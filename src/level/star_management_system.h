// The line of praise beside four star images: it follows which images are on, every frame.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class UiText;
}

namespace mz::level {

// The caption for the images' own active flags, or null when the first star is off (the caption
// then keeps its text).
const char* starCaption(bool first, bool second, bool third, bool bonus);

class StarManagementSystem : public platform::ComponentOf<StarManagementSystem> {
 public:
  static constexpr std::string_view kTypeName = "StarManagementSystem";

  platform::ObjectRef ThirdStar;
  platform::ObjectRef SecondStar;
  platform::ObjectRef FirstStar;
  platform::ObjectRef BonusStar;
  platform::CompRef<platform::UiText> MotivationalText;

  void onFrame() override;
};

}  // namespace mz::level
