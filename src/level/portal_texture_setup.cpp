/*
 * Creates the render target that links a portal camera to the portal's surface: the camera draws
 * into it and the material shows it as its texture. The handle stays in made_ so that onDestroyed
 * can free it.
 */
#include "level/portal_texture_setup.h"

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace mz::level {

void PortalTextureSetup::onStart() {
  platform::Renderer* renderer = platform::rendererOf(world());
  platform::Camera* camera = PortalCamera_B.get();
  if (!renderer || !camera) return;
  // The camera's earlier target is replaced below, so it is freed first if it still exists.
  if (renderer->alive(camera->target)) renderer->freeRenderTarget(camera->target);
  const glm::ivec2 screen = renderer->screenSize();
  made_ = renderer->createRenderTarget(screen.x, screen.y);
  camera->target = made_;
  const platform::MaterialDesc* surface = renderer->material(CameraMaterial_B);
  if (!surface) {
    platform::logWarning("PortalTextureSetup: the portal surface's material is gone");
    return;
  }
  // Changes a copy, so every other setting of the material is kept.
  platform::MaterialDesc shown = *surface;
  shown.texture = renderer->renderTargetTexture(made_);
  renderer->setMaterial(CameraMaterial_B, shown);
}

// Copying the component leaves made_ out, so a copy does not free this one's texture.
void PortalTextureSetup::onDestroyed() {
  if (platform::Renderer* renderer = platform::rendererOf(world())) renderer->freeRenderTarget(made_);
}

}  // namespace mz::level
