/*
 * Draws the icon if one is set, otherwise a rounded rectangle, and skips both when fully
 * transparent.
 */
#include "platform/ui/ui_image.h"

#include <algorithm>

namespace mz::platform {

void UiImage::draw(const UiDrawContext& context) {
  const Color c = finalColor(context.opacity);
  if (c.a <= 0.0f) return;
  if (icon) {
    // Icons keep their proportions: the largest centred square.
    const float side = std::min(context.rect.w, context.rect.h);
    const Rect2 square{context.rect.x + (context.rect.w - side) * 0.5f, context.rect.y + (context.rect.h - side) * 0.5f,
                       side, side};
    context.draw.icon(*icon, square, c);
    return;
  }
  const float scale = std::min(context.scale.x, context.scale.y);
  // Half the shorter side is the most a corner can take: a radius of 20 at scale 2 is 40, cut to
  // 30 on a 100 x 60 rect.
  const float radius = std::min(cornerRadius * scale, std::min(context.rect.w, context.rect.h) * 0.5f);
  context.draw.rect(context.rect, c, std::max(0.0f, radius));
}

}  // namespace mz::platform
