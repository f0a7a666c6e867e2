// The renderer's bookkeeping of its resources and of the scene components registered with it.
// Backends keep their GPU objects beside these records, indexed by the same handles.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/handles.h"
#include "platform/render/mesh_data.h"
#include "platform/render/render_types.h"

namespace mz::platform {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;

struct MeshRecord {
  MeshData data;  // kept for static batching
  Aabb bounds;
  Sphere sphere;  // around the bounds, local
  // Drawn instead where this mesh covers fewer pixels across than `coarseBelowPixels`: a software
  // rasteriser sets up every triangle on one thread, however small it is on screen.
  MeshHandle coarse;
  float coarseBelowPixels = 0.0f;
};

struct TextureRecord {
  int width = 0, height = 0;
  TextureOptions options;
  RenderTargetHandle owner;  // the render target whose colour this is, or none
};

struct RenderTargetRecord {
  int width = 0, height = 0;
  TextureHandle color;
  float screenScale = 0.0f;  // above 0: kept at this fraction of the screen's size
};

// One material's triangles in one spatial chunk of a static batch.
struct BatchRange {
  MaterialHandle material;
  uint32_t firstIndex = 0, indexCount = 0;
  Aabb bounds;
  bool castShadows = true;
};

struct StaticBatchRecord {
  std::vector<BatchRange> ranges;  // by material, then chunk: neighbouring chunks merge into one call
  Aabb bounds;
  bool visible = true;
  uint32_t vertexCount = 0, indexCount = 0;
};

struct RenderResources {
  SlotPool<MeshRecord, MeshHandle> meshes;
  SlotPool<TextureRecord, TextureHandle> textures;
  SlotPool<MaterialDesc, MaterialHandle> materials;
  SlotPool<RenderTargetRecord, RenderTargetHandle> renderTargets;
  SlotPool<StaticBatchRecord, StaticBatchHandle> staticBatches;
};

// Components registered while enabled and shown. Removal swaps the last one in.
struct SceneRegistry {
  std::vector<MeshRenderer*> renderers;
  std::vector<Camera*> cameras;
  std::vector<Light*> lights;
  std::vector<ParticleSystem*> particles;
};

class Renderer;

// Where a component stands in a renderer's registry; a copy of a component starts unregistered.
struct RegistrySlot {
  int index = -1;
  Renderer* owner = nullptr;

  RegistrySlot() = default;
  RegistrySlot(const RegistrySlot&) {}
  // Keeps this slot's own registration whatever is assigned, itself included.
  RegistrySlot& operator=(const RegistrySlot&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
  bool registered() const { return owner != nullptr; }
};

}  // namespace mz::platform
