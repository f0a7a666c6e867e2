/*
 * Keeps a light registered with its world's renderer while enabled, and scales over-bright colours
 * back into range.
 */
#include "platform/render/light.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/render/renderer.h"

namespace mz::platform {

void Light::onEnabled() {
  if (Renderer* renderer = rendererOf(world())) renderer->addLight(*this);
}

void Light::onDisabled() {
  if (slot_.owner) slot_.owner->removeLight(*this);
}

// {255, 224, 49} becomes about {1, 0.88, 0.19}; alpha is left alone.
Color drawnColor(const Color& color) {
  const float brightest = std::max({color.r, color.g, color.b});
  if (brightest <= 1.0f) return color;
  return {color.r / brightest, color.g / brightest, color.b / brightest, color.a};
}

}  // namespace mz::platform
