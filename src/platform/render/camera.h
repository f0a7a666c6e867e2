// A camera: draws the scene from its object's place along its forward axis into the screen or a
// render texture. Enabled cameras draw in order of depth, lowest first.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>

#include "platform/core/component.h"
#include "platform/render/draw2d.h"
#include "platform/render/handles.h"
#include "platform/render/render_resources.h"
#include "platform/render/render_types.h"

namespace mz::platform {

class MeshRenderer;

class Camera : public ComponentOf<Camera> {
 public:
  static constexpr std::string_view kTypeName = "Camera";
  // The tag of the player's camera, which movement orients itself by.
  static constexpr std::string_view kMainCameraTag = "MainCamera";

  Camera() { setReceivesSteps(false); }

  Projection projection = Projection::Perspective;
  float fieldOfView = 60.0f;      // vertical, degrees
  float orthographicSize = 5.0f;  // half the visible height in metres
  float nearClip = 0.1f;
  float farClip = 300.0f;
  float depth = 0.0f;  // drawing order among cameras, lowest first
  ClearMode clearMode = ClearMode::Sky;
  Color clearColor{0.2f, 0.3f, 0.45f, 1};
  RenderTargetHandle target;   // none: the screen
  Rect2 viewport{0, 0, 1, 1};  // part of the target, 0..1, origin bottom left
  uint32_t cullingMask = ~0u;  // draws renderers whose layers share a bit
  // A world plane (normal, d) that becomes the near plane: only points with normal · x + d >= 0
  // are drawn (a portal's view, cut at the portal). A zero normal: none.
  glm::vec4 clipPlane{0.0f};
  // A camera into a render texture may draw only every Nth frame (a small map that changes
  // slowly): the texture keeps its last picture between. It draws the first frame it is enabled.
  uint32_t drawEvery = 1;
  // The renderer that shows this camera's render texture in screen space (`UvMode::Screen`), as a
  // portal's surface does: only the texels under the surface on screen are ever seen, so the
  // camera draws just that part of its target, and nothing while the surface is out of sight.
  CompRef<MeshRenderer> shownOn;

  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix(float aspect) const;
  // Without the clip plane: the frustum that culling tests against.
  glm::mat4 unclippedProjection(float aspect) const;

  // The enabled, shown camera on an object tagged "MainCamera", or null.
  static Camera* main(const World& world);

  void onEnabled() override;
  void onDisabled() override;

 private:
  friend class Renderer;
  friend class FramePlanner;
  // Counts a planned frame; true when this one draws.
  bool takeTurn();
  RegistrySlot slot_;
  uint32_t turn_ = 0;
};

}  // namespace mz::platform
