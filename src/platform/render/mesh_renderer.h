// Draws a mesh with a material at its object's place while enabled and shown.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/render/handles.h"
#include "platform/render/render_resources.h"

namespace mz::platform {

class MeshRenderer : public ComponentOf<MeshRenderer> {
 public:
  static constexpr std::string_view kTypeName = "MeshRenderer";

  MeshRenderer() { setReceivesSteps(false); }
  // A copy draws on its own: it is not part of the original's static batch.
  MeshRenderer(const MeshRenderer& other)
      : ComponentOf(other),
        mesh(other.mesh),
        material(other.material),
        castShadows(other.castShadows),
        receiveShadows(other.receiveShadows),
        layers(other.layers) {}
  MeshRenderer(MeshHandle mesh, MaterialHandle material) : MeshRenderer() {
    this->mesh = mesh;
    this->material = material;
  }

  MeshHandle mesh;
  MaterialHandle material;
  bool castShadows = true;
  bool receiveShadows = true;
  uint32_t layers = 1;  // drawn by cameras whose culling mask shares a bit

  // Baked into a static batch: the batch draws it from then on, and this renderer no longer does.
  bool staticBatched() const { return staticBatched_; }
  void markStaticBatched();

  void onEnabled() override;
  void onDisabled() override;

 private:
  friend class Renderer;
  RegistrySlot slot_;
  bool staticBatched_ = false;
};

}  // namespace mz::platform
