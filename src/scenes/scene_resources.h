// Meshes, textures and materials a scene builder made for its scene, freed when the object holding them goes
// with the scene, so that loading levels again and again leaks nothing.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/handles.h"
#include "platform/render/render_types.h"

namespace mz::platform {
struct MeshData;
}

namespace mz::scenes {

class SceneRenderResources : public platform::ComponentOf<SceneRenderResources> {
 public:
  static constexpr std::string_view kTypeName = "SceneRenderResources";
  SceneRenderResources() { setReceivesSteps(false); }
  // A copy owns nothing: the originals go with the original.
  SceneRenderResources(const SceneRenderResources& other) : ComponentOf(other) {}

  // None when the world draws nothing.
  platform::MaterialHandle material(const platform::MaterialDesc& desc);
  platform::MeshHandle mesh(platform::MeshData data);
  // With a stand-in of fewer triangles for where it is small on screen.
  platform::MeshHandle mesh(platform::MeshData data, platform::MeshData coarse, float coarseBelowPixels);
  // A square RGBA texture, `rgba` holding size × size × 4 bytes.
  platform::TextureHandle texture(int size, const std::vector<uint8_t>& rgba);

  void onDestroyed() override;

 private:
  std::vector<platform::MaterialHandle> materials_;
  std::vector<platform::MeshHandle> meshes_;
  std::vector<platform::TextureHandle> textures_;
};

// The resources holder on `object`, added when it has none.
SceneRenderResources& renderResourcesOn(platform::SceneObject& object);

}  // namespace mz::scenes
