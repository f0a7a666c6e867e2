// Base of the elements that draw: a colour, whether they take the pointer, and the look tint that
// controls set on their graphic.
#pragma once

#include <glm/vec2.hpp>

#include "platform/core/component.h"
#include "platform/render/draw2d.h"

namespace mz::platform {

// What a graphic needs to draw itself this frame.
struct UiDrawContext {
  Draw2D& draw;
  const Font& font;
  Rect2 rect;       // window pixels
  glm::vec2 scale;  // window pixels per reference pixel, with the parents' scales
  float opacity;    // the object's and all its parents' opacity multiplied
};

class UiGraphic : public Component {
 public:
  UiGraphic() { setReceivesSteps(false); }

  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  // False lets the pointer through to what lies beneath (labels, decorations).
  bool raycastTarget = true;

  // The multiplier a control sets to show its normal, hover, pressed or disabled look.
  Color tint() const { return tint_; }
  void setTint(Color tint) { tint_ = tint; }
  // The colour multiplied by the tint, with the opacity folded into alpha.
  Color finalColor(float opacity) const;

  virtual void draw(const UiDrawContext& context) = 0;

 private:
  Color tint_{1.0f, 1.0f, 1.0f, 1.0f};
};

Color multiply(Color a, Color b);

}  // namespace mz::platform
