// What one frame draws, backend-independent: the cameras in order, their culled and grouped draw
// commands and the 2D items. The GL backend executes it; the headless one only keeps it, so tests
// read the same draw calls either way.
#pragma once

#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <vector>

#include "platform/render/draw2d_list.h"
#include "platform/render/render_types.h"
#include "platform/render/ui_runs.h"

namespace mz::platform {

class Camera;

enum class RenderPass : uint8_t { Shadow, Opaque, Transparent, Additive };

// How much of the sun's shadow map a frame draws again.
enum class ShadowRedraw : uint8_t {
  None,  // nothing that casts moved: the map of the frame before holds
  Full,  // the static batches or the light changed
  Rect,  // only moving casters: just the rectangle they cover now and covered before
};

// One draw call: a mesh drawn instanceCount times, or an index range of a static batch.
struct DrawCommand {
  RenderPass pass = RenderPass::Opaque;
  uint16_t view = 0;  // index into FrameRecord::views; shadow draws use 0
  MeshHandle mesh;    // none for a static batch range
  StaticBatchHandle batch;
  uint32_t firstIndex = 0, indexCount = 0;  // the batch range
  MaterialHandle material;
  uint32_t firstInstance = 0, instanceCount = 1;  // into FrameRecord::instances; 0 for batch ranges
  bool receiveShadows = true;
  // Within reach of one of its view's point lights: drawn with them. Only what the lights can
  // reach pays for them, pixel by pixel.
  bool pointLit = true;

  bool operator==(const DrawCommand&) const = default;
};

struct PointLightRecord {
  glm::vec3 position{0.0f};
  Color color;
  float range = 10;
  float intensity = 1;

  bool operator==(const PointLightRecord&) const = default;
};

// A handful per view: the software rasteriser pays for every light on every pixel.
inline constexpr int kMaxPointLights = 4;

// One camera's picture.
struct ViewRecord {
  const Camera* camera = nullptr;
  RenderTargetHandle target;  // none: the screen
  glm::ivec4 viewport{0};     // pixels of the target: x, y, width, height
  glm::ivec4 scissor{0};      // the part of the viewport drawn, in pixels; zero size: all of it
  glm::mat4 view{1.0f}, projection{1.0f};
  glm::vec3 eye{0.0f};
  ClearMode clear = ClearMode::Sky;
  Color clearColor;
  bool orthographic = false;
  glm::ivec4 skyArea{0};                                // pixels of the target the sky is drawn over; zero size: none
  uint32_t firstDraw = 0, drawCount = 0;                // its Opaque and Transparent commands
  std::array<uint16_t, kMaxPointLights> pointLights{};  // nearest lights, into FrameRecord::pointLights
  int pointLightCount = 0;

  bool operator==(const ViewRecord&) const = default;
};

struct FrameStats {
  int views = 0;
  int sceneDrawCalls = 0;   // opaque and transparent, every view
  int shadowDrawCalls = 0;  // both maps; 0 also when they were kept from the frame before
  int skyDrawCalls = 0;
  int uiDrawCalls = 0;
  uint64_t triangles = 0;         // scene and shadow
  bool shadowMapRedrawn = false;  // either map
  bool keptShownPicture = false;  // the picture was the one shown: nothing was drawn

  int drawCalls() const { return sceneDrawCalls + shadowDrawCalls + skyDrawCalls + uiDrawCalls; }
};

struct SunRecord {
  bool present = false;
  glm::vec3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels
  Color color;
  float intensity = 1;
  bool shadows = false;  // the quality level draws a shadow map and something casts
  glm::mat4 lightViewProjection{1.0f};
  ShadowRedraw redraw = ShadowRedraw::None;
  glm::ivec4 redrawRect{0};  // texels x, y, w, h, for ShadowRedraw::Rect

  bool operator==(const SunRecord&) const = default;
};

struct FrameRecord {
  explicit FrameRecord(const Font& font) : ui(font) {}

  std::vector<ViewRecord> views;
  std::vector<DrawCommand> draws;  // shadow commands first, then each view's
  std::vector<glm::mat4> instances;
  std::vector<PointLightRecord> pointLights;
  SunRecord sun;
  Draw2DList ui;
  UiRuns uiRuns;  // `ui`'s items grouped into the backend's draw calls
  FrameStats stats;
  glm::ivec2 screenSize{0};

  void clear();
};

// True when `next` shows the same picture as `shown` (the same cameras, draws, lights and 2D
// items) and redraws no shadow map: given the same materials, drawing it again changes nothing.
bool samePicture(const FrameRecord& next, const FrameRecord& shown);

}  // namespace mz::platform
