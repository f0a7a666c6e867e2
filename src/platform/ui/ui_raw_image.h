// Shows a texture or a render texture (the character preview, the hint panel's maze view).
#pragma once

#include "platform/ui/ui_graphic.h"

namespace mz::platform {

class UiRawImage : public ComponentOf<UiRawImage, UiGraphic> {
 public:
  static constexpr std::string_view kTypeName = "UiRawImage";

  TextureHandle texture;
  // The part of the texture shown, in 0..1 texture coordinates.
  Rect2 uvRect{0.0f, 0.0f, 1.0f, 1.0f};

  // Nothing is drawn while no texture is set.
  void draw(const UiDrawContext& context) override;
};

}  // namespace mz::platform
