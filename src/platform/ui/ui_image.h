// A solid or rounded rectangle, or one of the renderer's procedural icons (stars, coins, energy...).
#pragma once

#include <optional>

#include "platform/ui/ui_graphic.h"

namespace mz::platform {

class UiImage : public ComponentOf<UiImage, UiGraphic> {
 public:
  static constexpr std::string_view kTypeName = "UiImage";

  // Reference pixels; half the smaller side makes a circle or a pill.
  float cornerRadius = 0.0f;
  // Drawn instead of the rectangle when set, fitted into the element's rect.
  std::optional<Icon> icon;

  void draw(const UiDrawContext& context) override;
};

}  // namespace mz::platform
