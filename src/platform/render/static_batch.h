// Merges static items (mesh, material, world matrix) into one vertex and index buffer, grouped by
// material and then by spatial chunk on the ground, so that culling still works per chunk and
// neighbouring chunks of a material draw in one call.
#pragma once

#include <span>
#include <vector>

#include "platform/render/mesh_data.h"
#include "platform/render/render_resources.h"

namespace mz::platform {

struct StaticBatchBuild {
  MeshData geometry;  // world space
  std::vector<BatchRange> ranges;
  Aabb bounds;
};

// Items whose mesh or material is gone are skipped.
StaticBatchBuild buildStaticBatch(std::span<const StaticBatchItem> items, const RenderResources& resources,
                                  const StaticBatchOptions& options);

}  // namespace mz::platform
