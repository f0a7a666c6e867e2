/*
 * Turns a list of placed meshes into index ranges that can be culled and drawn separately. Usable
 * items are given a chunk on a ground grid and sorted so that equal material, shadow flag and
 * chunk lie together; one pass then makes a range of each run. Geometry is appended in that same
 * order, which is what keeps the ranges true to the index buffer.
 */
#include "platform/render/static_batch.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace mz::platform {
namespace {

// Points into the caller's items and the mesh records, so neither may change while the batch is
// being built.
struct Placed {
  const StaticBatchItem* item;
  const MeshRecord* mesh;
  Aabb bounds;
  uint32_t chunk = 0;
};

constexpr float kMinChunkSize = 8.0f;
constexpr float kChunksPerSide = 4.0f;

}  // namespace

StaticBatchBuild buildStaticBatch(std::span<const StaticBatchItem> items, const RenderResources& resources,
                                  const StaticBatchOptions& options, bool mergeGeometry) {
  StaticBatchBuild out;
  std::vector<Placed> placed;
  placed.reserve(items.size());
  for (const StaticBatchItem& item : items) {
    const MeshRecord* mesh = resources.meshes.get(item.mesh);
    if (!mesh || !resources.materials.contains(item.material) || mesh->data.indices.empty()) continue;
    Placed p{&item, mesh, mesh->bounds.transformed(item.world)};
    out.bounds.add(p.bounds);
    placed.push_back(p);
  }
  // Without usable items there is no box to divide; the result keeps zero counts and no ranges.
  if (placed.empty()) return out;

  const glm::vec3 extent = out.bounds.extent();
  // An extent of 100 gives chunks of 25, while 20 would give 5 and is raised to 8.
  const float chunkSize = options.chunkSize > 0
                              ? options.chunkSize
                              : std::max(kMinChunkSize, std::max(extent.x, extent.z) / kChunksPerSide);
  // The extra column takes centres on the far edge: 100 / 25 gives columns 0 to 4. Without it,
  // such a centre would share a number with the next row's first chunk.
  const auto columns = static_cast<uint32_t>(std::floor(extent.x / chunkSize)) + 1;
  for (Placed& p : placed) {
    const glm::vec3 c = p.bounds.center() - out.bounds.min;
    p.chunk = static_cast<uint32_t>(std::floor(c.z / chunkSize)) * columns +
              static_cast<uint32_t>(std::floor(c.x / chunkSize));
  }
  const auto key = [](const Placed& p) {
    // The flag is negated so that shadow casters come first within a material.
    return std::make_tuple(p.item->material.index, p.item->material.generation, !p.item->castShadows, p.chunk);
  };
  std::sort(placed.begin(), placed.end(), [&](const Placed& a, const Placed& b) { return key(a) < key(b); });
  size_t vertexCount = 0, indexCount = 0;
  for (const Placed& p : placed) {
    vertexCount += p.mesh->data.vertices.size();
    indexCount += p.mesh->data.indices.size();
  }
  out.vertexCount = static_cast<uint32_t>(vertexCount);
  out.indexCount = static_cast<uint32_t>(indexCount);
  if (mergeGeometry) {
    out.geometry.vertices.reserve(vertexCount);
    out.geometry.indices.reserve(indexCount);
  }

  uint32_t indexCursor = 0;
  for (size_t i = 0; i < placed.size();) {
    BatchRange range;
    range.material = placed[i].item->material;
    range.castShadows = placed[i].item->castShadows;
    range.firstIndex = indexCursor;
    const auto groupKey = key(placed[i]);
    // The first test compares an item with its own key, so each range takes at least one item and
    // the outer loop ends.
    for (; i < placed.size() && key(placed[i]) == groupKey; ++i) {
      if (mergeGeometry) out.geometry.append(placed[i].mesh->data, placed[i].item->world);
      // Counted from the source meshes, so ranges come out the same without merging. Three items
      // of 36 indices fill 0 to 107, and the next range starts at 108.
      indexCursor += static_cast<uint32_t>(placed[i].mesh->data.indices.size());
      range.bounds.add(placed[i].bounds);
    }
    range.indexCount = indexCursor - range.firstIndex;
    out.ranges.push_back(range);
  }
  return out;
}

}  // namespace mz::platform
