/*
 * Keeps only a screen size and a fullscreen flag, and answers a capture with one flat colour taken
 * from the environment's horizon.
 */
#include "platform/render/headless_renderer.h"

#include <algorithm>
#include <vector>

#include "platform/core/log.h"

namespace mz::platform {

// Sizes are raised to at least 1, so a capture always holds a pixel.
HeadlessRenderer::HeadlessRenderer(const RendererOptions& options)
    : size_(std::max(options.width, 1), std::max(options.height, 1)), fullscreen_(options.fullscreen) {}

void HeadlessRenderer::setScreenSize(int width, int height) { size_ = {std::max(width, 1), std::max(height, 1)}; }

bool HeadlessRenderer::captureRgba(std::vector<uint8_t>& rgba, glm::ivec2& size) {
  const Color sky = environment().skyHorizon;
  const uint8_t pixel[4] = {static_cast<uint8_t>(sky.r * 255), static_cast<uint8_t>(sky.g * 255),
                            static_cast<uint8_t>(sky.b * 255), 255};
  size = size_;
  rgba.resize(static_cast<size_t>(size.x) * size.y * 4);
  // Byte i is channel i % 4, so byte 6 is the second pixel's blue.
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = pixel[i % 4];
  logDebug("Headless: the captured frame is blank (nothing is drawn without --offscreen)");
  return true;
}

}  // namespace mz::platform
