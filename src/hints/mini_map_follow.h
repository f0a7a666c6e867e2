// Keeps the mini-map's camera over the character, looking straight down with north up, so the
// small view shows the corridors around it.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::hints {

class MiniMapFollow : public platform::ComponentOf<MiniMapFollow> {
 public:
  static constexpr std::string_view kTypeName = "MiniMapFollow";

  platform::ObjectRef Target;  // the character
  float height = 30.0f;        // above the character, in metres

  void onLateFrame() override;
};

}  // namespace mz::hints
