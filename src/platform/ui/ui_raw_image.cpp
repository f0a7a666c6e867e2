/*
 * Draws the texture tinted by its final colour, skipping the call when fully transparent.
 */
#include "platform/ui/ui_raw_image.h"

namespace mz::platform {

void UiRawImage::draw(const UiDrawContext& context) {
  if (!texture) return;
  const Color c = finalColor(context.opacity);
  if (c.a <= 0.0f) return;
  context.draw.image(texture, context.rect, c, uvRect);
}

}  // namespace mz::platform
