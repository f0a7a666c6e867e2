/*
 * Moves the visible part of the hint picture by shifting the raw image's uvRect. Drags and held
 * keys are both turned into fractions of the view, and scroll() applies them and keeps the part
 * inside the picture.
 */
#include "hints/hint_scroll_view.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/engine/engine_services.h"
#include "platform/input/input.h"
#include "platform/ui/ui_query.h"
#include "platform/ui/ui_raw_image.h"

namespace mz::hints {

void HintScrollView::onPointerDrag(const platform::PointerEvent& event) {
  const platform::Rect2 rect = platform::screenRectOf(object());
  // Guards the divisions below against a view without an area.
  if (rect.w <= 0.0f || rect.h <= 0.0f) return;
  // The picture follows the pointer: a drag to the right shows more of the left.
  scroll({-event.delta.x / rect.w, -event.delta.y / rect.h});
}

void HintScrollView::onFrame() {
  const platform::Input& input = engine().input();
  const auto held = [&input](platform::KeyAction action) { return input.actionHeld(action) ? 1.0f : 0.0f; };
  using platform::KeyAction;
  // Opposite keys held together cancel out to 0.
  const glm::vec2 direction{held(KeyAction::WalkRight) - held(KeyAction::WalkLeft),
                            held(KeyAction::WalkForward) - held(KeyAction::WalkBack)};
  if (direction == glm::vec2(0.0f)) return;
  // Unscaled time, because the panel is open with the time scale at 0.
  scroll(direction * keyScrollPerSecond * engine().time().unscaledDeltaTime());
}

void HintScrollView::scroll(glm::vec2 viewFraction) {
  auto* image = object().getComponent<platform::UiRawImage>();
  if (!image) return;
  platform::Rect2& uv = image->uvRect;
  // With uv.w 0.4 and uv.x 0.5, a fraction of 0.5 aims at 0.7 and is clamped to 0.6. The inner max
  // keeps the upper bound from falling below 0 when uv.w exceeds 1, which std::clamp does not
  // allow.
  uv.x = std::clamp(uv.x + viewFraction.x * uv.w, 0.0f, std::max(0.0f, 1.0f - uv.w));
  uv.y = std::clamp(uv.y + viewFraction.y * uv.h, 0.0f, std::max(0.0f, 1.0f - uv.h));
}

}  // namespace mz::hints
