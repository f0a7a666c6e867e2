// Turns the registered scene into a FrameRecord: cameras in depth order, culled static chunks and
// renderers grouped into instanced draws, the sun's shadow pass and the nearest point lights.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/render/frame_record.h"
#include "platform/render/render_math.h"
#include "platform/render/render_resources.h"

namespace mz::platform {

class Camera;
class MeshRenderer;

class FramePlanner {
 public:
  // Fills `frame` (its 2D list stays as the interface left it). Scratch memory is kept between
  // frames, so a steady frame allocates nothing.
  void plan(const RenderResources& resources, const SceneRegistry& registry, const QualityLevel& quality,
            const GroundCover& ground, glm::ivec2 screenSize, FrameRecord& frame);

 private:
  struct Candidate {
    uint64_t key;
    float distance;
    const MeshRenderer* renderer;
    MeshHandle mesh;  // the renderer's, or its coarse stand-in
    bool pointLit;
  };
  struct StaticRange {
    StaticBatchHandle batch;
    const BatchRange* range;
    uint32_t run;  // batches and their materials in order
    float distance;
    bool pointLit;
  };

  // Whether `box` or `sphere` lies within reach of one of the view's point lights.
  bool pointLit(const ViewRecord& view, const FrameRecord& frame, const Aabb& box) const;
  bool pointLit(const ViewRecord& view, const FrameRecord& frame, const Sphere& sphere) const;

  void planSun(const SceneRegistry& registry, const QualityLevel& quality, FrameRecord& frame);
  void planShadows(const RenderResources& resources, const SceneRegistry& registry, int mapSize, FrameRecord& frame);
  void collectDynamicCasters(const RenderResources& resources, const SceneRegistry& registry, Aabb& bounds,
                             uint64_t& key);
  void planView(const RenderResources& resources, const SceneRegistry& registry, const Camera& camera,
                FrameRecord& frame);
  // The pixels of `size` under `surface` on the screen cameras that draw it, or zero size.
  glm::ivec4 shownPart(const RenderResources& resources, const SceneRegistry& registry, const MeshRenderer& surface,
                       glm::ivec2 size, glm::ivec2 screenSize) const;
  // The static batches' ranges in the frustum; for a view (`lit`), nearest first within each
  // material's run, each knowing whether the view's point lights reach it.
  void addStaticRanges(const RenderResources& resources, RenderPass pass, uint16_t view, const Frustum& frustum,
                       const ViewRecord* lit, FrameRecord& frame);
  // One instanced draw per colour of each particle system in view.
  void addParticles(const RenderResources& resources, const SceneRegistry& registry, uint32_t cullingMask,
                    uint16_t view, const Frustum& frustum, FrameRecord& frame) const;
  void emitGroups(const RenderResources& resources, RenderPass pass, uint16_t view, FrameRecord& frame);
  void pickPointLights(ViewRecord& view, const Frustum& frustum, const FrameRecord& frame) const;
  void countStats(const RenderResources& resources, FrameRecord& frame) const;

  std::vector<Camera*> cameras_;
  std::vector<Candidate> candidates_;
  std::vector<StaticRange> staticRanges_;
  GroundCover ground_;  // this frame's
  uint64_t staticShadowKey_ = 0, dynamicShadowKey_ = 0;
  glm::ivec4 movingRect_{0};  // where the moving casters were drawn into the map last
};

}  // namespace mz::platform
