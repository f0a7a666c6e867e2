/*
 * Turns the registered cameras, lights, renderers and particles into a flat list of draws for one
 * frame. The sun's shadow draws are planned first, then each camera whose turn it is adds a view
 * that owns a consecutive stretch of `frame.draws`; UI runs and statistics come last. Static
 * geometry is drawn as index ranges of merged batches, everything else as instances whose matrices
 * go into `frame.instances`. The shadow pass and each view refill the same scratch list of
 * candidates, so one must be emitted before the next begins. Hashes and a rectangle kept between
 * frames let an unchanged shadow map be reused.
 */
#include "platform/render/frame_planner.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace mz::platform {
namespace {

constexpr uint32_t kStaticLayers = 1;  // static batches draw on the default layer

// The longest of the three axes scales the radius, so the sphere still encloses a mesh stretched
// unevenly: scales of 1, 3 and 2 turn a radius of 0.5 into 1.5.
Sphere worldSphere(const MeshRecord& mesh, const glm::mat4& world) {
  const float scale =
      std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])), glm::length(glm::vec3(world[2]))});
  return {glm::vec3(world * glm::vec4(mesh.sphere.center, 1.0f)), mesh.sphere.radius * scale};
}

// Takes the hash so far and returns it extended, so several values can be chained; their order
// affects the result.
uint64_t hashBytes(uint64_t hash, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;  // FNV-1a
  return hash;
}

// Sorting by this key puts opaque before transparent, then gathers equal materials and, within
// them, equal meshes. Bit 63 is transparency, 42 to 61 the material, 22 to 41 the mesh, 21 shadows
// and 20 point light. Indices keep 20 bits, so 1 and 1048577 collide; emitGroups() compares the
// handles as well for that reason.
uint64_t groupKey(bool transparent, MaterialHandle material, MeshHandle mesh, bool receiveShadows, bool pointLit) {
  return (uint64_t(transparent) << 63) | (uint64_t(material.index & 0xFFFFF) << 42) |
         (uint64_t(mesh.index & 0xFFFFF) << 22) | (uint64_t(receiveShadows) << 21) | (uint64_t(pointLit) << 20);
}

// How many pixels across a sphere at `distance` from the eye covers in the view's viewport.
float pixelsAcross(const ViewRecord& view, const Sphere& s, float distance) {
  // Pixels per unit of size at distance 1 in perspective. With projection[1][1] = 1 and a viewport
  // 1000 high it is 500, so a sphere of radius 1 at distance 10 spans 100 pixels. The lower limit
  // on the distance avoids a division by zero when the eye is at the centre.
  const float scale = view.projection[1][1] * 0.5f * static_cast<float>(view.viewport.w);
  return view.orthographic ? 2.0f * s.radius * scale : 2.0f * s.radius * scale / std::max(distance, 1e-3f);
}

// A coarse handle that is unset or no longer registered leaves the full mesh in use.
MeshHandle meshAtSize(const RenderResources& resources, MeshHandle mesh, const MeshRecord& record, float pixels) {
  return pixels < record.coarseBelowPixels && resources.meshes.contains(record.coarse) ? record.coarse : mesh;
}

// Transparent and additive things draw after the opaque ones and cast no shadows.
bool seeThrough(const MaterialDesc& material) { return material.transparent || material.additive; }

// A material that is both additive and transparent goes to the additive pass.
RenderPass scenePassOf(const MaterialDesc& material) {
  return material.additive ? RenderPass::Additive : material.transparent ? RenderPass::Transparent : RenderPass::Opaque;
}

// The light's direction in world space: its object's forward axis.
glm::vec3 lightDirection(const Light& light) {
  const glm::vec3 f = light.object().forward();
  const float length = glm::length(f);
  return length > 0 ? f / length : glm::vec3(0, -1, 0);
}

}  // namespace

// Appends to `frame` without clearing it. Point lights have to be in place before any view is
// planned, because views refer to them by index, and planSun() decides whether planShadows() runs
// at all.
void FramePlanner::plan(const RenderResources& resources, const SceneRegistry& registry, const QualityLevel& quality,
                        const GroundCover& ground, glm::ivec2 screenSize, FrameRecord& frame) {
  frame.screenSize = screenSize;
  ground_ = ground;
  for (const Light* light : registry.lights) {
    if (light->type != LightType::Point || light->range <= 0 || light->intensity <= 0) continue;
    frame.pointLights.push_back(
        {light->object().worldPosition(), drawnColor(light->color), light->range, light->intensity});
  }
  planSun(registry, quality, frame);
  if (frame.sun.shadows) planShadows(resources, registry, quality.shadowMapSize, frame);

  // Render textures first, so the screen's cameras show this frame's pictures; then depth order,
  // lowest first. An insertion sort keeps equal ones in registration order.
  const auto before = [](const Camera* a, const Camera* b) {
    // Exactly one of the two drawing to the screen settles the order: the one with a render target
    // goes first, whatever the depths.
    const bool aScreen = a->target.isNone(), bScreen = b->target.isNone();
    return aScreen != bScreen ? bScreen : a->depth < b->depth;
  };
  cameras_.assign(registry.cameras.begin(), registry.cameras.end());
  for (size_t i = 1; i < cameras_.size(); ++i) {
    for (size_t j = i; j > 0 && before(cameras_[j], cameras_[j - 1]); --j) std::swap(cameras_[j], cameras_[j - 1]);
  }
  for (Camera* camera : cameras_) {
    if (camera->takeTurn()) planView(resources, registry, *camera, frame);
  }
  // Has to precede countStats(), which reads the number of runs.
  frame.uiRuns.plan(frame.ui, resources);
  countStats(resources, frame);
}

// The brightest directional light becomes the sun; among equals the first registered stays. With
// none, the sun is left as it came in.
void FramePlanner::planSun(const SceneRegistry& registry, const QualityLevel& quality, FrameRecord& frame) {
  const Light* sun = nullptr;
  for (const Light* light : registry.lights) {
    if (light->type == LightType::Directional && (!sun || light->intensity > sun->intensity)) sun = light;
  }
  if (!sun) return;
  frame.sun.present = true;
  frame.sun.direction = lightDirection(*sun);
  frame.sun.color = sun->color;
  frame.sun.intensity = sun->intensity;
  frame.sun.shadows = sun->castShadows && quality.shadowMapSize > 0;
}

// Besides the bounds and the hash, this leaves the casters in `candidates_` for planShadows() to
// emit. The hash takes in each caster's matrix and mesh in registry order, so moving, adding or
// removing one changes it. The group key leaves the material blank, which lets casters of
// different materials share one instanced shadow draw.
void FramePlanner::collectDynamicCasters(const RenderResources& resources, const SceneRegistry& registry, Aabb& bounds,
                                         uint64_t& key) {
  candidates_.clear();
  for (const MeshRenderer* renderer : registry.renderers) {
    const MeshRecord* mesh = resources.meshes.get(renderer->mesh);
    const MaterialDesc* material = resources.materials.get(renderer->material);
    if (!renderer->castShadows || !mesh || !material || seeThrough(*material)) continue;
    const glm::mat4& world = renderer->object().worldMatrix();
    const Sphere s = worldSphere(*mesh, world);
    bounds.add(s.center - glm::vec3(s.radius));
    bounds.add(s.center + glm::vec3(s.radius));
    key = hashBytes(key, &world, sizeof world);
    key = hashBytes(key, &renderer->mesh, sizeof renderer->mesh);
    candidates_.push_back({groupKey(false, {}, renderer->mesh, false, false), 0, renderer, renderer->mesh, false});
  }
}

namespace {

// An orthographic projection around `box` (world space) as the light sees it, reaching
// `headroom` metres further towards the light for casters above it.
glm::mat4 fitLight(const glm::mat4& lightView, const Aabb& box, float headroom) {
  // The left-handed light view looks along +z, so subtracting the headroom from the near plane
  // extends the volume towards the light. The small margins keep geometry on the edge of the box
  // inside it.
  const Aabb b = box.transformed(lightView);
  return glm::orthoLH_NO(b.min.x - 0.25f, b.max.x + 0.25f, b.min.y - 0.25f, b.max.y + 0.25f, b.min.z - 0.5f - headroom,
                         b.max.z + 0.5f);
}

// How far above the static batches moving casters may be and still cast into their map.
constexpr float kCasterHeadroom = 20.0f;

// The texels of a `mapSize` map that `box` covers, grown by a margin for filtering and bias.
glm::ivec4 footprint(const glm::mat4& viewProjection, const Aabb& box, int mapSize) {
  const Aabb clip = box.transformed(viewProjection);
  const float size = static_cast<float>(mapSize);
  // Clip coordinates -1..1 become 0..size. In a 1024 map, -0.5..0.5 gives 256..768, widened to
  // 253..771. A box wholly outside the map clamps to one edge and ends up with no area.
  const glm::vec2 low = glm::clamp((glm::vec2(clip.min) * 0.5f + 0.5f) * size - 3.0f, 0.0f, size);
  const glm::vec2 high = glm::clamp((glm::vec2(clip.max) * 0.5f + 0.5f) * size + 3.0f, 0.0f, size);
  const glm::ivec2 a(glm::floor(low)), b(glm::ceil(high));
  return {a, glm::max(b - a, glm::ivec2(0))};
}

}  // namespace

namespace {

// Smallest rectangle around both, where one without area counts as absent. (10, 10, 20, 20) and
// (25, 5, 10, 10) give (10, 5, 25, 25).
glm::ivec4 unite(const glm::ivec4& a, const glm::ivec4& b) {
  if (a.z <= 0 || a.w <= 0) return b;
  if (b.z <= 0 || b.w <= 0) return a;
  const glm::ivec2 low = glm::min(glm::ivec2(a), glm::ivec2(b));
  const glm::ivec2 high = glm::max(glm::ivec2(a) + glm::ivec2(a.z, a.w), glm::ivec2(b) + glm::ivec2(b.z, b.w));
  return {low, high - low};
}

// A view-projection narrowed to a rectangle of pixels of its `area` (x, y, width, height), for
// culling to it.
glm::mat4 narrowTo(const glm::mat4& viewProjection, const glm::ivec4& rect, const glm::ivec4& area) {
  // The rectangle is moved to the centre of clip space and stretched to fill it. In an area 1024
  // wide, x = 512 with width 256 spans 0..0.5; shifting by -0.25 and scaling by 4 makes that
  // -1..1. Depth is untouched. As a matrix on clip coordinates it works for perspective views too,
  // since the shift is multiplied by w.
  const glm::vec2 areaSize(area.z, area.w);
  const glm::vec2 low = (glm::vec2(rect.x, rect.y) - glm::vec2(area.x, area.y)) / areaSize * 2.0f - 1.0f;
  const glm::vec2 size = glm::vec2(rect.z, rect.w) / areaSize * 2.0f;
  const glm::mat4 toRect = glm::scale(glm::mat4(1.0f), glm::vec3(2.0f / size.x, 2.0f / size.y, 1.0f)) *
                           glm::translate(glm::mat4(1.0f), glm::vec3(-low - size * 0.5f, 0.0f));
  return toRect * viewProjection;
}

// A camera's viewport (0..1 of its target) in pixels of a target of `size`.
glm::ivec4 pixelsOf(const Rect2& vp, glm::ivec2 size) {
  const auto scaled = [](float part, int whole) {
    return static_cast<int>(std::lround(std::clamp(part, 0.0f, 1.0f) * static_cast<float>(whole)));
  };
  const int x = scaled(vp.x, size.x), y = scaled(vp.y, size.y);
  const int w = scaled(vp.w, size.x), h = scaled(vp.h, size.y);
  // The far edge is cut at the target: x = 0.5 and w = 0.75 of 800 pixels give 400 and 400, not
  // 600. At least one pixel remains, so aspectOf() does not divide by zero.
  return {x, y, std::max(1, std::min(w, size.x - x)), std::max(1, std::min(h, size.y - y))};
}

float aspectOf(const glm::ivec4& viewport) { return static_cast<float>(viewport.z) / static_cast<float>(viewport.w); }

// Texels either side of the surface's bounds, for the filtered lookups at its edges.
constexpr int kShownMargin = 2;

}  // namespace

// Chooses between keeping the shadow map, redrawing a rectangle and redrawing it whole, by
// comparing one hash for what is fixed and one for what moves with those of the frame before.
// Draws are added for the last two cases alone.
void FramePlanner::planShadows(const RenderResources& resources, const SceneRegistry& registry, int mapSize,
                               FrameRecord& frame) {
  // The map covers the static batches whole, floors included, so that the moving casters above
  // them fall inside it.
  Aabb staticCasters, staticBounds;
  // The starting value of 64-bit FNV-1a. Hidden batches are left out of the hash, so showing or
  // hiding one forces a full redraw.
  uint64_t staticKey = 14695981039346656037ull;
  resources.staticBatches.forEach([&](StaticBatchHandle handle, const StaticBatchRecord& batch) {
    if (!batch.visible) return;
    staticKey = hashBytes(staticKey, &handle, sizeof handle);
    staticBounds.add(batch.bounds);
    for (const BatchRange& range : batch.ranges) {
      if (range.castShadows) staticCasters.add(range.bounds);
    }
  });
  Aabb movingCasters;
  uint64_t movingKey = 14695981039346656037ull;
  collectDynamicCasters(resources, registry, movingCasters, movingKey);
  SunRecord& sun = frame.sun;
  // An empty map would shade nothing, so shadows are switched off and the stored keys stay
  // untouched.
  if (staticCasters.empty() && movingCasters.empty()) {
    sun.shadows = false;
    return;
  }
  const glm::vec3 dir = sun.direction;
  // lookAtLH needs an up vector that is not parallel to the view; for a nearly vertical sun the z
  // axis takes over.
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // The eye's position is arbitrary, because the orthographic fit that follows places the volume;
  // just the orientation counts.
  const glm::mat4 lightView = glm::lookAtLH(-dir, glm::vec3(0.0f), up);
  const bool baked = !staticCasters.empty();
  // Without static batches the map is fitted around the moving casters and redrawn with them.
  sun.lightViewProjection =
      (baked ? fitLight(lightView, staticBounds, kCasterHeadroom) : fitLight(lightView, movingCasters, 0.0f)) *
      lightView;
  // With this, a movement of any caster changes the static key and leads to a full redraw, as no
  // static part could be kept.
  if (!baked) staticKey = movingKey;
  // The matrix brings in the sun's direction and the fitted bounds, so turning the sun or growing
  // the static bounds invalidates the whole map.
  staticKey = hashBytes(staticKey, &sun.lightViewProjection, sizeof(glm::mat4));
  staticKey = hashBytes(staticKey, &mapSize, sizeof mapSize);
  const glm::ivec4 rect =
      baked && !movingCasters.empty() ? footprint(sun.lightViewProjection, movingCasters, mapSize) : glm::ivec4(0);
  movingKey = hashBytes(movingKey, &rect, sizeof rect);

  if (staticKey != staticShadowKey_) {
    sun.redraw = ShadowRedraw::Full;
  } else if (baked && movingKey != dynamicShadowKey_) {
    // Clear where they were and where they are, and draw the static ranges there again.
    sun.redraw = ShadowRedraw::Rect;
    // Both places are needed: the old one still holds the shadow left behind. When the last moving
    // caster disappears `rect` is empty, and the union is the old rectangle, which is then
    // restored from static geometry.
    sun.redrawRect = unite(movingRect_, rect);
  }
  staticShadowKey_ = staticKey;
  dynamicShadowKey_ = movingKey;
  if (sun.redraw == ShadowRedraw::None) return;  // the map of the frame before still holds
  // Set after the early return, so it describes the map as last drawn and not merely as last
  // planned.
  movingRect_ = rect;
  frame.stats.shadowMapRedrawn = true;

  if (baked) {
    const glm::mat4 area = sun.redraw == ShadowRedraw::Full
                               ? sun.lightViewProjection
                               : narrowTo(sun.lightViewProjection, sun.redrawRect, glm::ivec4(0, 0, mapSize, mapSize));
    // In a partial redraw the narrowed frustum skips the static ranges that cannot touch the
    // rectangle. No view is passed, as shadows need neither distance order nor point lights.
    addStaticRanges(resources, RenderPass::Shadow, 0, Frustum(area), nullptr, frame);
  }
  // Equal meshes become neighbours, which emitGroups() needs to instance them. A partial redraw
  // emits the moving casters in full, not just those that moved.
  std::sort(candidates_.begin(), candidates_.end(),
            [](const Candidate& a, const Candidate& b) { return a.key < b.key; });
  emitGroups(resources, RenderPass::Shadow, 0, frame);
}

// Every early return comes before the first draw is added, so a skipped camera leaves nothing in
// the frame.
void FramePlanner::planView(const RenderResources& resources, const SceneRegistry& registry, const Camera& camera,
                            FrameRecord& frame) {
  glm::ivec2 size = frame.screenSize;
  if (camera.target) {
    const RenderTargetRecord* target = resources.renderTargets.get(camera.target);
    if (!target) return;  // its render texture was released: nothing to draw into
    size = {target->width, target->height};
  }
  ViewRecord view;
  view.camera = &camera;
  view.target = camera.target;
  view.viewport = pixelsOf(camera.viewport, size);
  if (camera.target && camera.shownOn) {
    // The visible part of the surface, limited to this camera's viewport; nothing outside it needs
    // drawing.
    view.scissor = overlap(shownPart(resources, registry, *camera.shownOn, size, frame.screenSize), view.viewport);
    if (view.scissor.z <= 0) return;  // its surface is out of sight: nothing of it is seen
  }
  view.view = camera.viewMatrix();
  const float aspect = aspectOf(view.viewport);
  view.projection = camera.projectionMatrix(aspect);
  view.eye = camera.object().worldPosition();
  view.clear = camera.clearMode;
  view.clearColor = camera.clearColor;
  view.orthographic = camera.projection == Projection::Orthographic;
  view.firstDraw = static_cast<uint32_t>(frame.draws.size());
  // The index this view will have once it is pushed at the end. Its draws carry it already, so no
  // other view may be added in between.
  const auto viewIndex = static_cast<uint16_t>(frame.views.size());
  // A clip plane's oblique far plane would cut away what the plain frustum holds.
  const glm::mat4 viewProjection = camera.unclippedProjection(aspect) * view.view;
  if (view.clear == ClearMode::Sky) {
    view.skyArea = view.orthographic ? view.viewport : skyArea(viewProjection, view.eye, view.viewport, ground_);
  }
  // Point lights and particles use this whole frustum, static ranges and renderers the narrower
  // one below.
  const Frustum frustum(viewProjection);
  // Draws culled to the part drawn; the lights keep the whole view's.
  const Frustum drawn = view.scissor.z > 0 ? Frustum(narrowTo(viewProjection, view.scissor, view.viewport)) : frustum;

  // Must come before any geometry is added: pointLit() tests against the lights chosen here.
  pickPointLights(view, frustum, frame);
  if (camera.cullingMask & kStaticLayers)
    addStaticRanges(resources, RenderPass::Opaque, viewIndex, drawn, &view, frame);
  candidates_.clear();
  for (const MeshRenderer* renderer : registry.renderers) {
    if (!(renderer->layers & camera.cullingMask)) continue;
    const MeshRecord* mesh = resources.meshes.get(renderer->mesh);
    const MaterialDesc* material = resources.materials.get(renderer->material);
    if (!mesh || !material) continue;
    const Sphere s = worldSphere(*mesh, renderer->object().worldMatrix());
    if (!drawn.intersects(s)) continue;
    const float distance = glm::length(s.center - view.eye);
    // The level of detail is chosen per view, so one object can be coarse in one camera and full
    // in another. The chosen mesh also enters the key, which keeps the two levels in separate
    // instanced draws.
    const MeshHandle shown = meshAtSize(resources, renderer->mesh, *mesh, pixelsAcross(view, s, distance));
    const bool lit = pointLit(view, frame, s);
    candidates_.push_back({groupKey(seeThrough(*material), renderer->material, shown, renderer->receiveShadows, lit),
                           distance, renderer, shown, lit});
  }
  std::sort(candidates_.begin(), candidates_.end(),
            [](const Candidate& a, const Candidate& b) { return a.key < b.key; });
  // Transparent ones (the top key bit) go back to front.
  auto firstTransparent =
      std::find_if(candidates_.begin(), candidates_.end(), [](const Candidate& c) { return (c.key >> 63) != 0; });
  // Distance replaces the key order here, and emitGroups() joins neighbours alone. Glass of
  // material A at 9 and 5 metres with B at 7 between them therefore takes three draws, which
  // blending in the right order requires.
  std::sort(firstTransparent, candidates_.end(),
            [](const Candidate& a, const Candidate& b) { return a.distance > b.distance; });
  emitGroups(resources, RenderPass::Opaque, viewIndex, frame);
  // Added after the renderers, so particles follow them in the view's list.
  addParticles(resources, registry, camera.cullingMask, viewIndex, frustum, frame);

  view.drawCount = static_cast<uint32_t>(frame.draws.size()) - view.firstDraw;
  frame.views.push_back(view);
}

// Finds which pixels of a render texture can be seen, by projecting the surface's bounds through
// each screen camera that draws its layer and uniting the results. An empty answer makes
// planView() drop the view.
glm::ivec4 FramePlanner::shownPart(const RenderResources& resources, const SceneRegistry& registry,
                                   const MeshRenderer& surface, glm::ivec2 size, glm::ivec2 screenSize) const {
  const MeshRecord* mesh = resources.meshes.get(surface.mesh);
  if (!mesh || !surface.isActiveAndEnabled()) return glm::ivec4(0);
  NdcRect shown;
  for (const Camera* screen : registry.cameras) {
    if (!screen->target.isNone() || !(screen->cullingMask & surface.layers)) continue;
    const float aspect = aspectOf(pixelsOf(screen->viewport, screenSize));
    const NdcRect part = screenBounds(
        mesh->bounds, screen->unclippedProjection(aspect) * screen->viewMatrix() * surface.object().worldMatrix());
    if (part.empty()) continue;
    shown.min = shown.empty() ? part.min : glm::min(shown.min, part.min);
    shown.max = shown.empty() ? part.max : glm::max(shown.max, part.max);
  }
  if (shown.empty()) return glm::ivec4(0);
  // Screen-space texture coordinates run 0..1 over the screen camera's viewport and the target.
  const glm::vec2 whole(size);
  // For a target 512 wide, -0.5..0.25 maps to 128..320 and with the margin to 126..322. Rounding
  // outwards and clamping keep partly covered texels without leaving the target.
  const glm::ivec2 low = glm::max(glm::ivec2(glm::floor((shown.min * 0.5f + 0.5f) * whole)) - kShownMargin, 0);
  const glm::ivec2 high = glm::min(glm::ivec2(glm::ceil((shown.max * 0.5f + 0.5f) * whole)) + kShownMargin, size);
  return {low, high - low};
}

// Collects the visible ranges, orders them for a scene view, then turns them into draws, joining
// those that are adjacent in the index buffer. For a scene view the material decides the actual
// pass, whatever non-shadow pass was given. `lit` is null for shadows.
void FramePlanner::addStaticRanges(const RenderResources& resources, RenderPass pass, uint16_t view,
                                   const Frustum& frustum, const ViewRecord* lit, FrameRecord& frame) {
  const glm::vec3* eye = lit ? &lit->eye : nullptr;
  staticRanges_.clear();
  uint32_t run = 0;
  resources.staticBatches.forEach([&](StaticBatchHandle handle, const StaticBatchRecord& batch) {
    if (!batch.visible || !frustum.intersects(batch.bounds)) return;
    MaterialHandle runMaterial;
    for (const BatchRange& range : batch.ranges) {
      if (pass == RenderPass::Shadow && !range.castShadows) continue;
      if (!resources.materials.contains(range.material) || !frustum.intersects(range.bounds)) continue;
      // A run is a stretch of one material within one batch. Culled ranges are skipped before this
      // point, so they do not split a run.
      if (!(range.material == runMaterial)) ++run;
      runMaterial = range.material;
      // Distance to the nearest point of the box, 0 with the eye inside. An eye at x = 5 and a box
      // from 8 to 12, level with it, give 3; the centre would overrate large chunks.
      const float distance = eye ? glm::length(glm::clamp(*eye, range.bounds.min, range.bounds.max) - *eye) : 0.0f;
      staticRanges_.push_back({handle, &range, run, distance, lit && pointLit(*lit, frame, range.bounds)});
    }
  });
  // Nearest chunks first within a material's run: what they hide fails the depth test unshaded.
  if (eye) {
    std::sort(staticRanges_.begin(), staticRanges_.end(), [](const StaticRange& a, const StaticRange& b) {
      return a.run != b.run ? a.run < b.run : a.distance < b.distance;
    });
  }
  for (const StaticRange& entry : staticRanges_) {
    const BatchRange& range = *entry.range;
    const RenderPass rangePass =
        pass == RenderPass::Shadow ? pass : scenePassOf(*resources.materials.get(range.material));
    if (!frame.draws.empty()) {
      DrawCommand& last = frame.draws.back();
      const bool sameMaterial = pass == RenderPass::Shadow || last.material == range.material;
      // Indices 0..299 followed by 300..449 become one draw of 450. Batch, pass, view and lighting
      // must agree, since a draw carries one value of each; shadow draws disregard the material.
      // Ranges that the distance sort has put out of index order stay separate.
      if (last.batch == entry.batch && last.pass == rangePass && last.view == view && sameMaterial &&
          last.pointLit == entry.pointLit && last.firstIndex + last.indexCount == range.firstIndex) {
        last.indexCount += range.indexCount;
        continue;
      }
    }
    DrawCommand command;
    command.pass = rangePass;
    command.view = view;
    command.batch = entry.batch;
    command.firstIndex = range.firstIndex;
    command.indexCount = range.indexCount;
    command.material = range.material;
    command.instanceCount = 0;
    command.pointLit = entry.pointLit;
    frame.draws.push_back(command);
  }
}

// Adds one instanced draw per colour that has a material and live particles. The system is culled
// as a whole by its pool's bounds.
void FramePlanner::addParticles(const RenderResources& resources, const SceneRegistry& registry, uint32_t cullingMask,
                                uint16_t view, const Frustum& frustum, FrameRecord& frame) const {
  for (ParticleSystem* system : registry.particles) {
    if (!(system->layers & cullingMask) || system->pool().liveCount() == 0) continue;
    if (!resources.meshes.contains(system->mesh) || !frustum.intersects(system->pool().bounds())) continue;
    for (int colour = 0; colour < ParticlePool::kMaxColours; ++colour) {
      const MaterialDesc* material = resources.materials.get(system->colours[static_cast<size_t>(colour)]);
      if (!material) continue;
      const std::span<const glm::mat4> matrices = system->matricesOfColour(colour);
      if (matrices.empty()) continue;
      DrawCommand command;
      command.pass = scenePassOf(*material);
      command.view = view;
      command.mesh = system->mesh;
      command.material = system->colours[static_cast<size_t>(colour)];
      command.receiveShadows = false;
      // Taken before the matrices are appended, so it points at the first of them.
      command.firstInstance = static_cast<uint32_t>(frame.instances.size());
      command.instanceCount = static_cast<uint32_t>(matrices.size());
      frame.instances.insert(frame.instances.end(), matrices.begin(), matrices.end());
      frame.draws.push_back(command);
    }
  }
}

// Relies on the order of `candidates_`: one draw covers a stretch of neighbours, so equal entries
// lying apart are not joined. The materials were checked when the candidates were collected, hence
// no null test here.
void FramePlanner::emitGroups(const RenderResources& resources, RenderPass pass, uint16_t view, FrameRecord& frame) {
  for (size_t i = 0; i < candidates_.size();) {
    const MeshRenderer& first = *candidates_[i].renderer;
    const MaterialDesc* material = resources.materials.get(first.material);
    DrawCommand command;
    const bool shadow = pass == RenderPass::Shadow;
    command.pass = shadow ? pass : scenePassOf(*material);
    command.view = view;
    // The candidate's mesh and not the renderer's, which may have been exchanged for its coarse
    // version.
    command.mesh = candidates_[i].mesh;
    command.material = first.material;
    command.receiveShadows = first.receiveShadows;
    command.pointLit = candidates_[i].pointLit;
    command.firstInstance = static_cast<uint32_t>(frame.instances.size());
    const uint64_t key = candidates_[i].key;
    // The first candidate matches itself, so the outer loop moves on each time. Shadow draws
    // accept mixed materials.
    for (; i < candidates_.size() && candidates_[i].key == key && candidates_[i].mesh == command.mesh &&
           (shadow || candidates_[i].renderer->material == first.material);
         ++i) {
      frame.instances.push_back(candidates_[i].renderer->object().worldMatrix());
    }
    command.instanceCount = static_cast<uint32_t>(frame.instances.size()) - command.firstInstance;
    frame.draws.push_back(command);
  }
}

bool FramePlanner::pointLit(const ViewRecord& view, const FrameRecord& frame, const Aabb& box) const {
  for (int i = 0; i < view.pointLightCount; ++i) {
    const PointLightRecord& light = frame.pointLights[view.pointLights[static_cast<size_t>(i)]];
    if (touches(box, Sphere{light.position, light.range})) return true;
  }
  return false;
}

bool FramePlanner::pointLit(const ViewRecord& view, const FrameRecord& frame, const Sphere& sphere) const {
  for (int i = 0; i < view.pointLightCount; ++i) {
    const PointLightRecord& light = frame.pointLights[view.pointLights[static_cast<size_t>(i)]];
    const float reach = light.range + sphere.radius;
    // Squared lengths save a square root: range 5 and radius 1 touch up to a squared distance of
    // 36.
    if (glm::dot(light.position - sphere.center, light.position - sphere.center) <= reach * reach) return true;
  }
  return false;
}

void FramePlanner::pickPointLights(ViewRecord& view, const Frustum& frustum, const FrameRecord& frame) const {
  // The lights whose reach comes nearest the eye; a handful is all the shader takes. One whose
  // reach is out of sight lights nothing seen, and every light costs each pixel.
  const auto reach = [&](uint16_t i) {
    // Distance from the eye to the edge of the light's sphere, negative inside it. A light 12 away
    // with range 9 scores 3 and beats one 10 away with range 4, which scores 6.
    return glm::length(frame.pointLights[i].position - view.eye) - frame.pointLights[i].range;
  };
  view.pointLightCount = 0;
  for (size_t i = 0; i < frame.pointLights.size(); ++i) {
    const auto index = static_cast<uint16_t>(i);
    if (!frustum.intersects(Sphere{frame.pointLights[i].position, frame.pointLights[i].range})) continue;
    if (view.pointLightCount < kMaxPointLights) {
      view.pointLights[view.pointLightCount++] = index;
      continue;
    }
    // The list is full, so the newcomer must beat the farthest entry to replace it; a tie keeps
    // the earlier light. The result is in no particular order.
    int worst = 0;
    for (int k = 1; k < kMaxPointLights; ++k) {
      if (reach(view.pointLights[k]) > reach(view.pointLights[worst])) worst = k;
    }
    if (reach(index) < reach(view.pointLights[worst])) view.pointLights[worst] = index;
  }
}

// Reads the finished frame, so anything that adds draws or views must run before it.
void FramePlanner::countStats(const RenderResources& resources, FrameRecord& frame) const {
  FrameStats& stats = frame.stats;
  stats.views = static_cast<int>(frame.views.size());
  for (const DrawCommand& draw : frame.draws) {
    (draw.pass == RenderPass::Shadow ? stats.shadowDrawCalls : stats.sceneDrawCalls) += 1;
    uint64_t indices = draw.indexCount;
    if (draw.mesh) {
      const MeshRecord* mesh = resources.meshes.get(draw.mesh);
      // Instanced draws count the mesh once per instance: 36 indices and 10 instances make 120
      // triangles. The product is taken in 64 bits to avoid overflow. Batch draws have no mesh and
      // use their own index count.
      indices = mesh ? uint64_t(mesh->data.indices.size()) * draw.instanceCount : 0;
    }
    stats.triangles += indices / 3;
  }
  for (const ViewRecord& view : frame.views) {
    if (view.skyArea.z > 0 && view.skyArea.w > 0) ++stats.skyDrawCalls;
  }
  stats.uiDrawCalls = static_cast<int>(frame.uiRuns.runs().size());
}

}  // namespace mz::platform
