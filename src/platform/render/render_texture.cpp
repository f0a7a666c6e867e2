/*
 * Ties a render target to its component's life, looking the renderer up through the world at each
 * use, so a missing renderer yields false or an empty handle.
 */
#include "platform/render/render_texture.h"

#include "platform/render/renderer.h"

namespace mz::platform {

bool RenderTexture::make(glm::ivec2 size) {
  release();
  Renderer* renderer = rendererOf(world());
  if (!renderer) return false;
  target_ = renderer->createRenderTarget(size.x, size.y);
  return static_cast<bool>(target_);
}

bool RenderTexture::makeScreenSized(float scale) {
  // Only a placeholder size; the call below sets the real one and may refuse the scale.
  if (!make({1, 1})) return false;
  if (rendererOf(world())->setRenderTargetFollowsScreen(target_, scale)) return true;
  release();
  return false;
}

TextureHandle RenderTexture::texture() const {
  const Renderer* renderer = rendererOf(world());
  return renderer ? renderer->renderTargetTexture(target_) : TextureHandle{};
}

void RenderTexture::onDestroyed() { release(); }

void RenderTexture::release() {
  if (Renderer* renderer = rendererOf(world()); renderer && target_) renderer->freeRenderTarget(target_);
  // Cleared so that a second release does nothing.
  target_ = {};
}

}  // namespace mz::platform
