// Scrolls the enlarged hint view: the raw image on this object shows a part of the hint camera's
// picture, which a pointer drag or the walking keys move across it, always within it.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/ui/pointer_handler.h"

namespace mz::hints {

class HintScrollView : public platform::ComponentOf<HintScrollView>, public platform::PointerHandler {
 public:
  static constexpr std::string_view kTypeName = "HintScrollView";

  // How much of the view a held key scrolls in a second of real time (game time stands still).
  float keyScrollPerSecond = 0.75f;

  void onPointerDrag(const platform::PointerEvent& event) override;
  void onFrame() override;

 private:
  // Moves the shown part by `viewFraction` of its own size, clamped to the picture.
  void scroll(glm::vec2 viewFraction);
};

}  // namespace mz::hints
