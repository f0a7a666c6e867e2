/*
 * Holds what the backends share: the resource records, the registry of scene components and the
 * course of a frame. Making a resource checks the input, adds a record to its pool and passes the
 * handle to an upload call; freeing goes the other way, with the backend's release before the
 * record is removed. Each frame is planned into pending_, compared with last_, and then either
 * executed or skipped in favour of the picture already shown. Finally the two are swapped, so
 * last_ describes the latest frame.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <array>
#include <glm/common.hpp>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/headless_renderer.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/png_writer.h"
#include "platform/render/procedural_textures.h"
#include "platform/render/static_batch.h"

namespace mz::platform {
namespace {

// Lowest first. Low draws the scene without shadows and reads one mip level of a texture a pixel,
// Medium with hard shadows; both work out the other lights per vertex. High lights
// per pixel and adds soft shadows and 4× multisampling, which software rasterisers pay dearly for.
constexpr std::array<QualityLevel, 3> kQualityLevels = {{
    {"Low", 0, false, 0, 1.0f, true, false},
    {"Medium", 2048, false, 0, 1.0f, true},
    {"High", 2048, true, 4, 1.0f},
}};
// An index into kQualityLevels: Medium.
constexpr int kDefaultQuality = 1;
constexpr int kBuiltinTextureSize = 256;
// Below these widths of their bounding spheres on screen, the round builtins' stand-ins of 12
// segments leave facets under a pixel deep.
constexpr float kCoarseSphereBelowPixels = 64.0f;
constexpr float kCoarseCapsuleBelowPixels = 96.0f;

// An item already registered, here or with another renderer, is left as it is, so no list holds it
// twice and its index stays true.
template <class T>
void addTo(std::vector<T*>& list, T& item, RegistrySlot& slot, Renderer* owner) {
  if (slot.owner) return;
  slot.index = static_cast<int>(list.size());
  slot.owner = owner;
  list.push_back(&item);
}

// Removes in constant time by moving the last item into the gap, so the list's order is not kept:
// taking index 1 out of four puts the item from index 3 there. A slot that belongs to another
// renderer is ignored.
template <class T>
void removeFrom(std::vector<T*>& list, RegistrySlot& slot, Renderer* owner, RegistrySlot& (*slotOf)(T&)) {
  if (slot.owner != owner || slot.index < 0 || slot.index >= static_cast<int>(list.size())) return;
  T* last = list.back();
  list[slot.index] = last;
  slotOf(*last).index = slot.index;
  list.pop_back();
  // Cleared after the moved item's index is written, because the removed item may itself be the
  // last, and then both are the same slot.
  slot.index = -1;
  slot.owner = nullptr;
}

bool renderTargetSizeOk(int width, int height) {
  constexpr int kMaxSize = 8192;
  if (width > 0 && height > 0 && width <= kMaxSize && height <= kMaxSize) return true;
  logError("A render texture of " + std::to_string(width) + " x " + std::to_string(height) + " cannot be made");
  return false;
}

}  // namespace

std::unique_ptr<Renderer> Renderer::create(const RendererOptions& options) {
  std::unique_ptr<Renderer> renderer;
  if (options.headless) {
    renderer = std::make_unique<HeadlessRenderer>(options);
  } else {
    renderer = std::make_unique<GlRenderer>(options);
  }
  // Done here and not in the base constructor, because the builtins go through the finished
  // backend's upload calls. A renderer that is not ok is still returned, without builtins, so the
  // caller has to ask ok().
  if (renderer->ok()) renderer->createBuiltins();
  return renderer;
}

Renderer::Renderer() : font_(Font::loadDefault()), quality_(kDefaultQuality), pending_(font_), last_(font_) {}

Renderer::~Renderer() {
  // Another renderer may have taken the slot since; its registration must stay.
  if (attached_ && rendererOf(*attached_) == this) attached_->setService(ServiceSlot::Renderer, nullptr);
  // Components that outlive the renderer must not reach back into it.
  for (MeshRenderer* r : registry_.renderers) r->slot_.owner = nullptr;
  for (Camera* c : registry_.cameras) c->slot_.owner = nullptr;
  for (Light* l : registry_.lights) l->slot_.owner = nullptr;
  for (ParticleSystem* p : registry_.particles) p->slot_.owner = nullptr;
}

// The cast is unchecked, so only a Renderer may be put in this slot. Null stays null.
Renderer* rendererOf(const World& world) { return static_cast<Renderer*>(world.service(ServiceSlot::Renderer)); }

// The pointer is used again in the destructor, so the world must still be alive then.
void Renderer::attach(World& world) {
  attached_ = &world;
  world.setService(ServiceSlot::Renderer, this);
}

void Renderer::createBuiltins() {
  // Listed in the order of BuiltinMesh, and the textures below in the order of BuiltinTexture; a
  // new entry has to go into list and enum at the same place.
  builtinMeshes_ = {createMesh(meshes::cube()), createMesh(meshes::quad()),
                    createMesh(meshes::sphere(), meshes::sphere(12, 8), kCoarseSphereBelowPixels),
                    createMesh(meshes::capsule(), meshes::capsule(12, 3), kCoarseCapsuleBelowPixels),
                    createMesh(meshes::cylinder())};
  const uint8_t white[4] = {255, 255, 255, 255};
  builtinTextures_ = {createTexture(1, 1, white),
                      createTexture(kBuiltinTextureSize, kBuiltinTextureSize, makeWallTexture(kBuiltinTextureSize)),
                      createTexture(kBuiltinTextureSize, kBuiltinTextureSize, makeFloorTexture(kBuiltinTextureSize))};
}

void Renderer::renderFrame(World&) {
  const glm::ivec2 screen = screenSize();
  // Comes before planning, so that the plan sees the render targets at their new sizes.
  if (screen != fittedScreen_) fitRenderTargetsToScreen(screen);
  planner_.plan(resources_, registry_, currentQuality(), environment_.ground, screen, pending_);
  if (showsSamePicture()) {
    ++framesKept_;
    // A kept frame drew nothing, so its stats are emptied and only say that the picture was kept.
    pending_.stats = {};
    pending_.stats.keptShownPicture = true;
  } else {
    execute(pending_);
    framesKept_ = 0;
    // Noted only when a frame is really drawn, so later comparisons are against what is on the
    // screen and not against the last skipped frame.
    shownMaterialChanges_ = materialChanges_;
    shownEnvironment_ = environment_;
    shownQuality_ = quality_;
    pictureLost_ = false;
  }
  // Swapping keeps this frame for the next comparison without copying it. The older one is emptied
  // and reused, with its ui given the screen size at once.
  std::swap(pending_, last_);
  pending_.clear();
  pending_.ui.setScreen(static_cast<float>(screen.x), static_cast<float>(screen.y));
}

// The cheap checks come first, so the two plans are compared only if nothing else has forced a
// redraw. Materials are tracked by a counter since setMaterial changes them behind an unchanged
// handle. After kMaxFramesKept frames in a row the picture is drawn again anyway.
bool Renderer::showsSamePicture() const {
  return keepUnchanged_ && !pictureLost_ && framesKept_ < kMaxFramesKept && materialChanges_ == shownMaterialChanges_ &&
         quality_ == shownQuality_ && environment_ == shownEnvironment_ && samePicture(pending_, last_);
}

bool Renderer::capturePng(const std::filesystem::path& file, ExistingFile existing) {
  std::vector<uint8_t> rgba;
  glm::ivec2 size(0);
  if (!captureRgba(rgba, size)) return false;
  return writePng(file, size.x, size.y, rgba, existing);
}

MeshHandle Renderer::createMesh(MeshData data) {
  for (uint32_t index : data.indices) {
    // One bad index refuses the whole mesh before anything is stored: with 4 vertices, index 4
    // already fails.
    if (index >= data.vertices.size()) {
      logError("A mesh refers to vertex " + std::to_string(index) + " of " + std::to_string(data.vertices.size()));
      return {};
    }
  }
  // Drops an unfinished last triangle: 8 indices become 6.
  data.indices.resize(data.indices.size() / 3 * 3);
  MeshRecord record;
  record.bounds = data.bounds();
  if (!record.bounds.empty()) {
    // The radius is half the box's diagonal: a 2 × 2 × 1 box gives 1.5. A mesh without bounds
    // keeps the zero sphere.
    record.sphere = {record.bounds.center(), glm::length(record.bounds.extent()) * 0.5f};
  }
  // Moved only after the bounds are taken. The upload below reads the record back from the pool
  // because the local one has been moved from.
  record.data = std::move(data);
  const MeshHandle handle = resources_.meshes.add(std::move(record));
  uploadMesh(handle, *resources_.meshes.get(handle));
  return handle;
}

MeshHandle Renderer::createMesh(MeshData data, MeshData coarse, float coarseBelowPixels) {
  // Both meshes are added before the record is looked up, so no add comes between fetching that
  // pointer and writing through it.
  const MeshHandle standIn = createMesh(std::move(coarse));
  const MeshHandle handle = createMesh(std::move(data));
  MeshRecord* record = resources_.meshes.get(handle);
  if (!record) {
    freeMesh(standIn);
    return handle;
  }
  record->coarse = standIn;
  record->coarseBelowPixels = coarseBelowPixels;
  return handle;
}

bool Renderer::freeMesh(MeshHandle mesh) {
  const MeshRecord* record = resources_.meshes.get(mesh);
  if (!record) return false;
  if (record->coarse) freeMesh(record->coarse);
  releaseMesh(mesh);
  return resources_.meshes.remove(mesh);
}

TextureHandle Renderer::createTexture(int width, int height, std::span<const uint8_t> rgba, TextureOptions options) {
  // Four bytes a pixel, so 2 × 2 needs at least 16; a longer buffer is accepted. The cast comes
  // first so that the product is not worked out in int.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
    logError("A texture of " + std::to_string(width) + " x " + std::to_string(height) + " got " +
             std::to_string(rgba.size()) + " bytes");
    return {};
  }
  const TextureHandle handle = resources_.textures.add({width, height, options, {}});
  uploadTexture(handle, *resources_.textures.get(handle), rgba);
  return handle;
}

bool Renderer::freeTexture(TextureHandle texture) {
  const TextureRecord* record = resources_.textures.get(texture);
  // A render target's colour texture is refused here; it goes only with its target, through
  // freeRenderTarget.
  if (!record || record->owner) return false;
  releaseRecord(texture);
  return true;
}

// Does not look at the owner: freeTexture has checked it, and freeRenderTarget frees the texture
// it owns.
void Renderer::releaseRecord(TextureHandle texture) {
  releaseTexture(texture);
  resources_.textures.remove(texture);
}

glm::ivec2 Renderer::textureSize(TextureHandle texture) const {
  const TextureRecord* record = resources_.textures.get(texture);
  return record ? glm::ivec2(record->width, record->height) : glm::ivec2(0);
}

MaterialHandle Renderer::createMaterial(const MaterialDesc& desc) { return resources_.materials.add(desc); }

bool Renderer::setMaterial(MaterialHandle material, const MaterialDesc& desc) {
  MaterialDesc* record = resources_.materials.get(material);
  if (!record) return false;
  *record = desc;
  // Makes the next frame redraw, even if the new description equals the old one.
  ++materialChanges_;
  return true;
}

bool Renderer::freeMaterial(MaterialHandle material) { return resources_.materials.remove(material); }

RenderTargetHandle Renderer::createRenderTarget(int width, int height) {
  if (!renderTargetSizeOk(width, height)) return {};
  // The target's record needs the texture's handle and the texture needs the target's as owner, so
  // the owner is filled in once both exist. The options turn repeat and mipmaps off and leave
  // linear filtering on.
  const TextureHandle color = resources_.textures.add({width, height, {false, false, true}, {}});
  const RenderTargetHandle handle = resources_.renderTargets.add({width, height, color});
  resources_.textures.get(color)->owner = handle;
  uploadTexture(color, *resources_.textures.get(color), {});
  uploadRenderTarget(handle, *resources_.renderTargets.get(handle));
  return handle;
}

TextureHandle Renderer::renderTargetTexture(RenderTargetHandle target) const {
  const RenderTargetRecord* record = resources_.renderTargets.get(target);
  return record ? record->color : TextureHandle{};
}

glm::ivec2 Renderer::renderTargetSize(RenderTargetHandle target) const {
  const RenderTargetRecord* record = resources_.renderTargets.get(target);
  return record ? glm::ivec2(record->width, record->height) : glm::ivec2(0);
}

bool Renderer::resizeRenderTarget(RenderTargetHandle target, int width, int height) {
  RenderTargetRecord* record = resources_.renderTargets.get(target);
  if (!record || !renderTargetSizeOk(width, height)) return false;
  // An unchanged size is a success and keeps the contents.
  if (record->width == width && record->height == height) return true;
  TextureRecord& color = *resources_.textures.get(record->color);
  // The target is released before the texture it draws into and uploaded after it. Both handles
  // stay the same, so whoever holds them needs no update; the old picture is not carried over.
  releaseRenderTarget(target);
  releaseTexture(record->color);
  record->width = color.width = width;
  record->height = color.height = height;
  uploadTexture(record->color, color, {});
  uploadRenderTarget(target, *record);
  return true;
}

namespace {

glm::ivec2 scaledScreen(glm::ivec2 screen, float scale) {
  // A small screen times a small scale can round to zero, which would be refused as a size: 4 ×
  // 0.1 becomes 1 instead.
  return glm::max(glm::ivec2(glm::round(glm::vec2(screen) * scale)), glm::ivec2(1));
}

}  // namespace

bool Renderer::setRenderTargetFollowsScreen(RenderTargetHandle target, float scale) {
  RenderTargetRecord* record = resources_.renderTargets.get(target);
  // Written as a negated range so that NaN is refused too.
  if (!record || !(scale >= 0.0f && scale <= 1.0f)) return false;
  record->screenScale = scale;
  // A scale of 0 stops the following and leaves the target at its present size.
  if (scale == 0.0f) return true;
  const glm::ivec2 size = scaledScreen(screenSize(), scale);
  return resizeRenderTarget(target, size.x, size.y);
}

void Renderer::fitRenderTargetsToScreen(glm::ivec2 screen) {
  // Noted before the loop, so a size is fitted once and not again every frame. Resizing inside
  // forEach changes records in place and neither adds nor removes any.
  fittedScreen_ = screen;
  resources_.renderTargets.forEach([&](RenderTargetHandle handle, RenderTargetRecord& record) {
    if (record.screenScale <= 0.0f) return;
    const glm::ivec2 size = scaledScreen(screen, record.screenScale);
    resizeRenderTarget(handle, size.x, size.y);
  });
}

bool Renderer::freeRenderTarget(RenderTargetHandle target) {
  const RenderTargetRecord* record = resources_.renderTargets.get(target);
  if (!record) return false;
  // Copied out because the record is gone once its target is removed.
  const TextureHandle color = record->color;
  releaseRenderTarget(target);
  resources_.renderTargets.remove(target);
  releaseRecord(color);
  return true;
}

StaticBatchHandle Renderer::createStaticBatch(std::span<const StaticBatchItem> items, StaticBatchOptions options) {
  StaticBatchBuild build = buildStaticBatch(items, resources_, options, uploadsGeometry());
  StaticBatchRecord record;
  record.ranges = std::move(build.ranges);
  record.bounds = build.bounds;
  record.vertexCount = build.vertexCount;
  record.indexCount = build.indexCount;
  const StaticBatchHandle handle = resources_.staticBatches.add(std::move(record));
  // The merged geometry goes to the backend only; the record keeps just ranges, bounds and counts.
  uploadStaticBatch(handle, build.geometry);
  return handle;
}

void Renderer::setStaticBatchVisible(StaticBatchHandle batch, bool visible) {
  // Hiding keeps the batch and its data. An unknown handle is ignored.
  if (StaticBatchRecord* record = resources_.staticBatches.get(batch)) record->visible = visible;
}

bool Renderer::freeStaticBatch(StaticBatchHandle batch) {
  if (!resources_.staticBatches.contains(batch)) return false;
  releaseStaticBatch(batch);
  return resources_.staticBatches.remove(batch);
}

int Renderer::qualityLevelCount() const { return static_cast<int>(kQualityLevels.size()); }

const QualityLevel& Renderer::qualityLevelSettings(int index) const {
  // Out-of-range indices are clamped, so -1 gives Low and 5 gives High. The reference points into
  // a constant table and stays valid.
  return kQualityLevels[static_cast<size_t>(std::clamp(index, 0, qualityLevelCount() - 1))];
}

std::string_view Renderer::qualityLevelName(int index) const { return qualityLevelSettings(index).name; }

// Needs no redraw request: showsSamePicture compares the level with the one last drawn.
void Renderer::setQualityLevel(int index) { quality_ = std::clamp(index, 0, qualityLevelCount() - 1); }

void Renderer::addMeshRenderer(MeshRenderer& r) { addTo(registry_.renderers, r, r.slot_, this); }
// The lambda tells the shared template where this component type keeps its slot, which it needs
// for the item it moves into the gap.
void Renderer::removeMeshRenderer(MeshRenderer& r) {
  removeFrom<MeshRenderer>(registry_.renderers, r.slot_, this,
                           [](MeshRenderer& m) -> RegistrySlot& { return m.slot_; });
}
void Renderer::addCamera(Camera& c) { addTo(registry_.cameras, c, c.slot_, this); }
void Renderer::removeCamera(Camera& c) {
  removeFrom<Camera>(registry_.cameras, c.slot_, this, [](Camera& m) -> RegistrySlot& { return m.slot_; });
}
void Renderer::addParticleSystem(ParticleSystem& p) { addTo(registry_.particles, p, p.slot_, this); }
void Renderer::removeParticleSystem(ParticleSystem& p) {
  removeFrom<ParticleSystem>(registry_.particles, p.slot_, this,
                             [](ParticleSystem& m) -> RegistrySlot& { return m.slot_; });
}
void Renderer::addLight(Light& l) { addTo(registry_.lights, l, l.slot_, this); }
void Renderer::removeLight(Light& l) {
  removeFrom<Light>(registry_.lights, l.slot_, this, [](Light& m) -> RegistrySlot& { return m.slot_; });
}

}  // namespace mz::platform
