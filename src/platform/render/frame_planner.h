// Turns the registered scene into a FrameRecord: cameras in depth order, culled static chunks and
// renderers grouped into instanced draws, the sun's shadow pass and the nearest point lights.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/render/frame_record.h"
#include "platform/render/render_math.h"
#include "platform/render/render_resources.h"
#include "platform/render/ui_runs.h"

namespace mz::platform {

class Camera;
class MeshRenderer;

class FramePlanner {
 public:
  // Fills `frame` (its 2D list stays as the interface left it). Scratch memory is kept between
  // frames, so a steady frame allocates nothing.
  void plan(const RenderResources& resources, const SceneRegistry& registry, const QualityLevel& quality,
            glm::ivec2 screenSize, FrameRecord& frame);

 private:
  struct Candidate {
    uint64_t key;
    float distance;
    const MeshRenderer* renderer;
  };

  void planSun(const SceneRegistry& registry, const QualityLevel& quality, FrameRecord& frame);
  void planShadows(const RenderResources& resources, const SceneRegistry& registry, int mapSize, FrameRecord& frame);
  void collectDynamicCasters(const RenderResources& resources, const SceneRegistry& registry, Aabb& bounds,
                             uint64_t& key);
  void planView(const RenderResources& resources, const SceneRegistry& registry, const Camera& camera,
                FrameRecord& frame);
  // The pixels of `size` under `surface` on the screen cameras that draw it, or zero size.
  glm::ivec4 shownPart(const RenderResources& resources, const SceneRegistry& registry, const MeshRenderer& surface,
                       glm::ivec2 size, glm::ivec2 screenSize) const;
  void addStaticRanges(const RenderResources& resources, RenderPass pass, uint16_t view, const Frustum& frustum,
                       FrameRecord& frame) const;
  // One instanced draw per colour of each particle system in view.
  void addParticles(const RenderResources& resources, const SceneRegistry& registry, uint32_t cullingMask,
                    uint16_t view, const Frustum& frustum, FrameRecord& frame) const;
  void emitGroups(const RenderResources& resources, RenderPass pass, uint16_t view, FrameRecord& frame);
  void pickPointLights(ViewRecord& view, const Frustum& frustum, const FrameRecord& frame) const;
  void countStats(const RenderResources& resources, FrameRecord& frame);

  std::vector<Camera*> cameras_;
  std::vector<Candidate> candidates_;
  uint64_t staticShadowKey_ = 0, dynamicShadowKey_ = 0;
  glm::ivec4 movingRect_{0};  // where the moving casters were drawn into the map last
  UiRuns uiRuns_;             // the GL backend's draw calls for the 2D items, counted
};

}  // namespace mz::platform
