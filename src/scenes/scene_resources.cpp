/*
 * Makes render handles through the world's renderer and remembers each one in a list of its kind,
 * so that onDestroyed can give them back. In a world without a renderer, the makers return an
 * empty handle and record nothing. Builders reach the holder through renderResourcesOn, which ties
 * the lifetime of the handles to one object.
 */
#include "scenes/scene_resources.h"

#include "platform/core/scene_object.h"
#include "platform/render/renderer.h"

namespace mz::scenes {

platform::MaterialHandle SceneRenderResources::material(const platform::MaterialDesc& desc) {
  platform::Renderer* renderer = platform::rendererOf(world());
  if (!renderer) return {};
  materials_.push_back(renderer->createMaterial(desc));
  // The list keeps one copy of the handle and the caller gets another, which is no longer valid
  // once onDestroyed has run.
  return materials_.back();
}

// The data is taken by value and moved on to the renderer, so a caller that still needs it has to
// pass a copy.
platform::MeshHandle SceneRenderResources::mesh(platform::MeshData data) {
  platform::Renderer* renderer = platform::rendererOf(world());
  if (!renderer) return {};
  meshes_.push_back(renderer->createMesh(std::move(data)));
  return meshes_.back();
}

platform::MeshHandle SceneRenderResources::mesh(platform::MeshData data, platform::MeshData coarse,
                                                float coarseBelowPixels) {
  platform::Renderer* renderer = platform::rendererOf(world());
  if (!renderer) return {};
  meshes_.push_back(renderer->createMesh(std::move(data), std::move(coarse), coarseBelowPixels));
  return meshes_.back();
}

platform::TextureHandle SceneRenderResources::texture(int size, const std::vector<uint8_t>& rgba) {
  platform::Renderer* renderer = platform::rendererOf(world());
  if (!renderer) return {};
  textures_.push_back(renderer->createTexture(size, size, rgba));
  return textures_.back();
}

void SceneRenderResources::onDestroyed() {
  platform::Renderer* renderer = platform::rendererOf(world());
  if (!renderer) return;
  for (const platform::MaterialHandle m : materials_) renderer->freeMaterial(m);
  for (const platform::MeshHandle m : meshes_) renderer->freeMesh(m);
  for (const platform::TextureHandle t : textures_) renderer->freeTexture(t);
  // With the lists emptied, a second call has nothing left to free twice.
  materials_.clear();
  meshes_.clear();
  textures_.clear();
}

SceneRenderResources& renderResourcesOn(platform::SceneObject& object) {
  if (auto* existing = object.getComponent<SceneRenderResources>()) return *existing;
  return object.addComponent<SceneRenderResources>();
}

}  // namespace mz::scenes
