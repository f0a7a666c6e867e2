/*
 * Registers the component for drawing while enabled, unless a static batch has taken it over.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/scene_object.h"
#include "platform/render/renderer.h"

namespace mz::platform {

void MeshRenderer::markStaticBatched() {
  staticBatched_ = true;
  // The flag only blocks later registrations, so an existing one ends here.
  if (slot_.owner) slot_.owner->removeMeshRenderer(*this);
}

void MeshRenderer::onEnabled() {
  if (staticBatched_) return;
  if (Renderer* renderer = rendererOf(world())) renderer->addMeshRenderer(*this);
}

void MeshRenderer::onDisabled() {
  if (slot_.owner) slot_.owner->removeMeshRenderer(*this);
}

}  // namespace mz::platform
