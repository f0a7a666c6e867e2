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
  MeshData geometry;  // world space; empty unless merged
  std::vector<BatchRange> ranges;
  Aabb bounds;
  uint32_t vertexCount = 0, indexCount = 0;  // of the merged geometry, whether merged or not
};

// Items whose mesh or material is gone are skipped. Without `mergeGeometry` only the ranges, bounds
// and counts are made: what a renderer that uploads nothing needs.
StaticBatchBuild buildStaticBatch(std::span<const StaticBatchItem> items, const RenderResources& resources,
                                  const StaticBatchOptions& options, bool mergeGeometry);

}  // namespace mz::platform
