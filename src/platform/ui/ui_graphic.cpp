/*
 * Combines a graphic's own colour with its control's tint; opacity scales alpha alone.
 */
#include "platform/ui/ui_graphic.h"

namespace mz::platform {

Color multiply(Color a, Color b) { return Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color UiGraphic::finalColor(float opacity) const {
  Color c = multiply(color, tint_);
  c.a *= opacity;
  return c;
}

}  // namespace mz::platform
