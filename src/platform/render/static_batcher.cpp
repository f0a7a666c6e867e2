/*
 * Replaces many mesh renderers under a root with one static batch. Baking walks the shown objects,
 * copies each renderer's mesh, material and world matrix into an item, has the renderer build the
 * batch, and then marks the sources as baked. A component added to the root holds the batch
 * handle, passes on visibility changes and frees the batch at the end. Copies of a look can be
 * turned into items beforehand and passed in as extras.
 */
#include "platform/render/static_batcher.h"

#include <vector>

#include "platform/core/scene_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"

namespace mz::platform {
namespace {

// The object's renderers that a batch would draw. By type name (MeshRenderer has no subclasses):
// a dynamic_cast per component of every piece was a tenth of building a large maze.
template <class Fn>
void forEachBakeable(const SceneObject& object, Fn&& fn) {
  for (const auto& component : object.components()) {
    if (component->typeName() != MeshRenderer::kTypeName) continue;
    auto* renderer = static_cast<MeshRenderer*>(component.get());
    // Skipping renderers already baked keeps a second bake from drawing them twice. The layer test
    // needs only the lowest bit: a mask of 3 passes, 2 does not.
    if (renderer->enabled() && !renderer->staticBatched() && (renderer->layers & 1u)) fn(*renderer);
  }
}

void collect(SceneObject& object, std::vector<StaticBatchItem>& items, std::vector<MeshRenderer*>& baked) {
  // A hidden object cuts off its whole subtree, whatever its children's own flags say.
  if (!object.activeSelf()) return;
  forEachBakeable(object, [&](MeshRenderer& renderer) {
    items.push_back({renderer.mesh, renderer.material, object.worldMatrix(), renderer.castShadows});
    baked.push_back(&renderer);
  });
  for (SceneObject* child : object.children()) collect(*child, items, baked);
}

// The look's items relative to the look itself.
void collectLook(const SceneObject& object, const glm::mat4& toLook, std::vector<StaticBatchItem>& parts) {
  // The look's own transform and active flag are left out; only its descendants' local matrices
  // build up in `toLook`.
  forEachBakeable(object, [&](const MeshRenderer& renderer) {
    parts.push_back({renderer.mesh, renderer.material, toLook, renderer.castShadows});
  });
  for (const SceneObject* child : object.children()) {
    if (child->activeSelf()) collectLook(*child, toLook * child->local().matrix(), parts);
  }
}

}  // namespace

StaticBatchRenderer* StaticBatcher::bake(SceneObject& root, const StaticBatchOptions& options) {
  return bake(root, {}, options);
}

StaticBatchRenderer* StaticBatcher::bake(SceneObject& root, std::span<const StaticBatchItem> extra,
                                         const StaticBatchOptions& options) {
  Renderer* renderer = rendererOf(root.world());
  // Nothing has been changed at this point or at the empty check below, so a null result leaves
  // the scene as it was. Extra items alone are enough for a batch.
  if (!renderer || !root.isShown()) return nullptr;
  std::vector<StaticBatchItem> items(extra.begin(), extra.end());
  std::vector<MeshRenderer*> baked;
  collect(root, items, baked);
  if (items.empty()) return nullptr;
  const StaticBatchHandle batch = renderer->createStaticBatch(items, options);
  for (MeshRenderer* meshRenderer : baked) meshRenderer->markStaticBatched();
  auto& owner = root.addComponent<StaticBatchRenderer>();
  owner.batch_ = batch;
  // The handle is stored only after the component has been added, so an enable callback run before
  // that would have had an empty one. Visibility is therefore set here explicitly.
  renderer->setStaticBatchVisible(batch, root.isShown() && owner.enabled());
  return &owner;
}

void StaticBatcher::appendCopies(const SceneObject& look, std::span<SceneObject* const> places,
                                 std::vector<StaticBatchItem>& items) {
  std::vector<StaticBatchItem> parts;
  collectLook(look, glm::mat4(1.0f), parts);
  // An upper bound, since hidden places add nothing: 4 parts at 1000 places reserve room for 4000
  // more items.
  items.reserve(items.size() + parts.size() * places.size());
  for (const SceneObject* place : places) {
    if (!place->activeSelf()) continue;
    // The part's matrix applies first, then the place's. With no rotation or scale, a part at (0,
    // 1, 0) and a place at (10, 0, 4) give (10, 1, 4).
    const glm::mat4& at = place->worldMatrix();
    for (const StaticBatchItem& part : parts)
      items.push_back({part.mesh, part.material, at * part.world, part.castShadows});
  }
}

void StaticBatchRenderer::onEnabled() {
  if (Renderer* renderer = rendererOf(world())) renderer->setStaticBatchVisible(batch_, true);
}

void StaticBatchRenderer::onDisabled() {
  if (Renderer* renderer = rendererOf(world())) renderer->setStaticBatchVisible(batch_, false);
}

void StaticBatchRenderer::onDestroyed() {
  if (Renderer* renderer = rendererOf(world())) renderer->freeStaticBatch(batch_);
  // Cleared so that the component no longer names a batch it has given up.
  batch_ = {};
}

}  // namespace mz::platform
