/*
 * Works out how much a canvas scales to fit the window.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

namespace mz::platform {

float Canvas::scaleFor(glm::vec2 screen) const {
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  const float scale = std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
  // A window of zero width or height gives 1, not 0.
  return scale > 0.0f ? scale : 1.0f;
}

}  // namespace mz::platform
