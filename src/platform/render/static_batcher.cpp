#include "platform/render/static_batcher.h"

#include <vector>

#include "platform/core/scene_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"

namespace mz::platform {
namespace {

void collect(SceneObject& object, std::vector<StaticBatchItem>& items, std::vector<MeshRenderer*>& baked) {
  if (!object.activeSelf()) return;
  for (const auto& component : object.components()) {
    // By type name (MeshRenderer has no subclasses): a dynamic_cast per component of every piece
    // was a tenth of building a large maze.
    if (component->typeName() != MeshRenderer::kTypeName) continue;
    auto* renderer = static_cast<MeshRenderer*>(component.get());
    if (!renderer->enabled() || renderer->staticBatched() || !(renderer->layers & 1u)) continue;
    items.push_back({renderer->mesh, renderer->material, object.worldMatrix(), renderer->castShadows});
    baked.push_back(renderer);
  }
  for (SceneObject* child : object.children()) collect(*child, items, baked);
}

}  // namespace

StaticBatchRenderer* StaticBatcher::bake(SceneObject& root, const StaticBatchOptions& options) {
  Renderer* renderer = rendererOf(root.world());
  if (!renderer || !root.isShown()) return nullptr;
  std::vector<StaticBatchItem> items;
  std::vector<MeshRenderer*> baked;
  collect(root, items, baked);
  if (items.empty()) return nullptr;
  const StaticBatchHandle batch = renderer->createStaticBatch(items, options);
  for (MeshRenderer* meshRenderer : baked) meshRenderer->markStaticBatched();
  auto& owner = root.addComponent<StaticBatchRenderer>();
  owner.batch_ = batch;
  renderer->setStaticBatchVisible(batch, root.isShown() && owner.enabled());
  return &owner;
}

void StaticBatchRenderer::onEnabled() {
  if (Renderer* renderer = rendererOf(world())) renderer->setStaticBatchVisible(batch_, true);
}

void StaticBatchRenderer::onDisabled() {
  if (Renderer* renderer = rendererOf(world())) renderer->setStaticBatchVisible(batch_, false);
}

void StaticBatchRenderer::onDestroyed() {
  if (Renderer* renderer = rendererOf(world())) renderer->freeStaticBatch(batch_);
  batch_ = {};
}

}  // namespace mz::platform
