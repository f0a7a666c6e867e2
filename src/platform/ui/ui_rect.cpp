/*
 * Computes where an element lies inside its parent and caches the graphic and control beside it.
 * placeIn() changes nothing and runs placeAxis() once per axis, so the layout pass and one-off
 * queries share the same arithmetic.
 */
#include "platform/ui/ui_rect.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_selectable.h"

namespace mz::platform {

glm::vec2 UiRect::anchoredPosition() const {
  const glm::vec3& p = object().localPosition();
  return {p.x, p.y};
}

void UiRect::setAnchoredPosition(glm::vec2 position) {
  // Keeps z, which the anchored position does not cover.
  object().setLocalPosition({position.x, position.y, object().localPosition().z});
}

namespace {
// One axis of the placement: returns the element's start and length in window pixels.
std::pair<float, float> placeAxis(float parentStart, float parentLength, float anchorMin, float anchorMax, float pivot,
                                  float position, float size, float parentScale, float ownScale) {
  // With a parent from 0 to 1000, both anchors and the pivot at 0.5, position 10, size 100 and
  // parent scale 2, the length is 200 and the pivot lands at 520, so the element starts at 420.
  // Own scale is applied last, so it grows the element about the pivot without moving it.
  const float spanStart = parentStart + anchorMin * parentLength;
  const float span = (anchorMax - anchorMin) * parentLength;
  // With stretched anchors a negative size is an inset; the clamp stops it at zero length.
  const float length = std::max(0.0f, span + size * parentScale);
  const float pivotAt = spanStart + span * pivot + position * parentScale;
  const float scaled = length * ownScale;
  return {pivotAt - pivot * scaled, scaled};
}
}  // namespace

UiPlacement UiRect::placeIn(const UiPlacement& parent) const {
  const glm::vec2 position = anchoredPosition();
  const glm::vec3& own = object().localScale();
  const auto [x, w] = placeAxis(parent.rect.x, parent.rect.w, anchorMin.x, anchorMax.x, pivot.x, position.x, size.x,
                                parent.scale.x, own.x);
  const auto [y, h] = placeAxis(parent.rect.y, parent.rect.h, anchorMin.y, anchorMax.y, pivot.y, position.y, size.y,
                                parent.scale.y, own.y);
  return {Rect2{x, y, w, h}, parent.scale * glm::vec2(own.x, own.y)};
}

void UiRect::refreshSiblings() {
  const auto& components = object().components();
  // The cache holds while both the owner and the component count are unchanged.
  if (components.size() == siblingCount_ && siblingsOf_ == &object()) return;
  siblingCount_ = components.size();
  siblingsOf_ = &object();
  graphic_ = nullptr;
  selectable_ = nullptr;
  for (const auto& c : components) {
    if (!graphic_) graphic_ = dynamic_cast<UiGraphic*>(c.get());
    if (!selectable_) selectable_ = dynamic_cast<UiSelectable*>(c.get());
  }
}

UiGraphic* UiRect::graphic() {
  refreshSiblings();
  return graphic_;
}

UiSelectable* UiRect::selectable() {
  refreshSiblings();
  return selectable_;
}

}  // namespace mz::platform
