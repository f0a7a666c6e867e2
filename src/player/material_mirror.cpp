/*
 * Compares material handles on each late frame and writes to the mirrors only on a change, so a
 * mirror altered elsewhere stays altered until then.
 */
#include "player/material_mirror.h"

#include "platform/render/mesh_renderer.h"

namespace mz::player {

void MaterialMirror::onLateFrame() {
  const platform::MeshRenderer* body = source.get();
  if (!body || body->material == copied_) return;
  copied_ = body->material;
  for (const auto& mirror : mirrors) {
    if (platform::MeshRenderer* part = mirror.get()) part->material = copied_;
  }
}

}  // namespace mz::player
