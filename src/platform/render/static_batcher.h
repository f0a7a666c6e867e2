// Baking static geometry: once a level's maze is carved, every shown mesh renderer under a root
// object is merged into one static batch, which draws while the root is shown and goes with it.
#pragma once

#include <span>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/handles.h"
#include "platform/render/render_types.h"

namespace mz::platform {

class SceneObject;

// Owns a static batch on the object it was baked from.
class StaticBatchRenderer : public ComponentOf<StaticBatchRenderer> {
 public:
  static constexpr std::string_view kTypeName = "StaticBatchRenderer";

  StaticBatchRenderer() { setReceivesSteps(false); }
  // A copy owns no batch: the copied renderers are not baked either.
  StaticBatchRenderer(const StaticBatchRenderer& other) : ComponentOf(other) {}

  StaticBatchHandle batch() const { return batch_; }

  void onEnabled() override;
  void onDisabled() override;
  void onDestroyed() override;

 private:
  friend struct StaticBatcher;
  StaticBatchHandle batch_;
};

struct StaticBatcher {
  // Bakes the enabled mesh renderers on shown objects at and under `root` (default layer only)
  // and marks them baked. Returns the batch's owner on `root`, or null when the world has no
  // renderer or nothing was baked. Changes to the baked objects afterwards do not show.
  static StaticBatchRenderer* bake(SceneObject& root, const StaticBatchOptions& options = {});
  // The same with `extra` items drawn before them: things that have no renderers of their own.
  static StaticBatchRenderer* bake(SceneObject& root, std::span<const StaticBatchItem> extra,
                                   const StaticBatchOptions& options = {});
  // Appends what `look`'s enabled mesh renderers (default layer; its own and its shown
  // children's, the look itself may be hidden) would draw at each shown object of `places`, as if
  // each held a copy of the look. Thousands of maze pieces then need no renderers of their own.
  static void appendCopies(const SceneObject& look, std::span<SceneObject* const> places,
                           std::vector<StaticBatchItem>& items);
};

}  // namespace mz::platform
