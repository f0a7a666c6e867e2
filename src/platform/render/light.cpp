#include "platform/render/light.h"

#include "platform/core/scene_object.h"
#include "platform/render/renderer.h"

namespace mz::platform {

void Light::onEnabled() {
  if (Renderer* renderer = rendererOf(world())) renderer->addLight(*this);
}

void Light::onDisabled() {
  if (slot_.owner) slot_.owner->removeLight(*this);
}

}  // namespace mz::platform
