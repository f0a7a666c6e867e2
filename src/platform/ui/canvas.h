// The root of an interface tree: lays its elements out at a reference resolution scaled to the
// window, and orders its tree among the other canvases.
#pragma once

#include <glm/vec2.hpp>

#include "platform/core/component.h"

namespace mz::platform {

class Canvas : public ComponentOf<Canvas> {
 public:
  static constexpr std::string_view kTypeName = "Canvas";
  Canvas() { setReceivesSteps(false); }

  glm::vec2 referenceResolution{1280.0f, 720.0f};
  // Higher draws above and takes the pointer first; equal orders keep the roots' order.
  int sortOrder = 0;

  // Window pixels per reference pixel: the smaller of the two axis ratios, so the whole reference
  // area always fits in the window and the longer axis gains room. At 1280 x 720 this is 1 and at
  // 1920 x 1080 it is 1.5, so a layout that fits at the reference size fits at both.
  float scaleFor(glm::vec2 screen) const;
};

}  // namespace mz::platform
