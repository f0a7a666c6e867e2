// Where an interface element sits: anchors in its parent's rectangle, a pivot and a size in
// reference pixels. The anchored position is the object's local position (x, y) and the object's
// local scale scales the element about its pivot, so the animations that move and scale objects
// also slide and grow panels.
#pragma once

#include <glm/vec2.hpp>

#include "platform/core/component.h"
#include "platform/render/draw2d.h"

namespace mz::platform {

class UiGraphic;
class UiSelectable;

// An element's placement in window pixels and the scale from reference pixels to them.
struct UiPlacement {
  Rect2 rect;
  glm::vec2 scale{1.0f};
};

class UiRect : public ComponentOf<UiRect> {
 public:
  static constexpr std::string_view kTypeName = "UiRect";
  UiRect() { setReceivesSteps(false); }

  // Fractions (0..1) of the parent's rectangle; equal anchors pin a point, different ones stretch.
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  // The point of this element (0..1 of its own size) that sits at the anchored position.
  glm::vec2 pivot{0.5f};
  // Reference pixels added to the anchors' span: the element's size when the anchors meet.
  glm::vec2 size{100.0f, 100.0f};
  // Children draw and take the pointer only inside this element (scroll views).
  bool clipsChildren = false;
  // Draws and takes the pointer above everything else of its canvas and ignores its parents'
  // clipping (an open dropdown's list).
  bool overlay = false;

  void setAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  glm::vec2 anchoredPosition() const;
  void setAnchoredPosition(glm::vec2 position);

  // Placement inside a parent placed at `parent`.
  UiPlacement placeIn(const UiPlacement& parent) const;

  // Results of the last layout pass; only meaningful for shown elements.
  const Rect2& screenRect() const { return rect_; }
  glm::vec2 scale() const { return scale_; }
  float opacity() const { return opacity_; }
  bool clipped() const { return clipped_; }
  const Rect2& clipRect() const { return clip_; }

  // The graphic and the control on the same object, looked up again when components are added.
  UiGraphic* graphic();
  UiSelectable* selectable();

 private:
  friend class UiLayout;
  void refreshSiblings();

  Rect2 rect_{};
  Rect2 clip_{};
  glm::vec2 scale_{1.0f};
  float opacity_ = 1.0f;
  bool clipped_ = false;
  // A copy made by instancing carries the original's cache; the owner check catches that.
  const SceneObject* siblingsOf_ = nullptr;
  size_t siblingCount_ = 0;
  UiGraphic* graphic_ = nullptr;
  UiSelectable* selectable_ = nullptr;
};

inline bool contains(const Rect2& rect, glm::vec2 point) { return rect.contains(point.x, point.y); }
inline glm::vec2 center(const Rect2& rect) { return {rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f}; }

}  // namespace mz::platform
