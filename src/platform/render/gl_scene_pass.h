// The GL backend's 3D drawing: the sun's shadow map, and each camera's opaque things, sky and
// transparent things, from the planned draw commands.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <glm/vec4.hpp>
#include <span>
#include <string>
#include <vector>

#include "platform/render/frame_record.h"
#include "platform/render/gl_util.h"
#include "platform/render/interface_mask.h"
#include "platform/render/render_resources.h"

namespace mz::platform {

class GlScenePass {
 public:
  struct Context {
    const RenderResources& resources;
    const GlTables& tables;
    const Environment& environment;
    GLuint whiteTexture;
    bool softShadows;
    bool vertexLighting;
  };

  GlScenePass() = default;
  GlScenePass(const GlScenePass&) = delete;
  GlScenePass& operator=(const GlScenePass&) = delete;
  ~GlScenePass();

  // False with a log line when a shader does not build.
  bool init();
  GLuint instanceBuffer() const { return instanceBuffer_; }
  void uploadInstances(const std::vector<glm::mat4>& instances);
  // Brings the shadow map up to date with the frame (remade on a new size).
  void drawShadows(const FrameRecord& frame, const Context& context, int mapSize);
  // The pixels of the scene buffer the interface covers this frame (interface_mask.h), left
  // unshaded by every screen view: at most kMaxInterfaceMaskRects.
  void setInterfaceMask(std::span<const Rect2> rects);
  // Draws one view into the bound framebuffer within `viewport` (pixels).
  void drawView(const FrameRecord& frame, const ViewRecord& view, glm::ivec4 viewport, const Context& context);

 private:
  struct LitProgram {
    GLuint id = 0;
    GLint viewProjection, lightViewProjection, uvMode, textureScale, color, emission, texture, viewport;
    GLint sunDirection, sunColor, ambientSky, ambientGround, fogColor, fog, pointPosRange, pointColor, shadowMap,
        shadowTexel, shadowBias, ignoreShadows;
  };
  struct ShadowMap {
    GLuint fbo = 0, texture = 0;
    int size = 0;
    GLint filter = 0;
  };
  enum class ShadowMode { Off, Hard, Soft };

  // Built on first use: one variant per shadow mode, number of point lights and where they are
  // summed (per vertex or per pixel).
  LitProgram* litProgram(ShadowMode shadows, int pointLights, bool perVertex);
  bool buildLit(LitProgram& p, const std::string& defines);
  void setViewUniforms(const LitProgram& p, const FrameRecord& frame, const ViewRecord& view, glm::ivec4 viewport,
                       const Context& context);
  void setShadowUniforms(const LitProgram& p, const SunRecord& sun, bool soft);
  void drawCommands(const FrameRecord& frame, const ViewRecord& view, RenderPass pass, const LitProgram& p,
                    const Context& context);
  void drawSky(const SunRecord& sun, const ViewRecord& view, const Context& context);
  void drawInterfaceMask(glm::ivec4 viewport);
  void bindGeometry(const DrawCommand& command, const Context& context, bool& batchBound);
  // The view's additive commands (gl_glow_pass.cpp), last: they write no depth.
  void drawGlows(const FrameRecord& frame, const ViewRecord& view, const Context& context);

  std::array<LitProgram, 3 * (kMaxPointLights + 1) * 2> lit_{};
  LitProgram unlit_{};  // for unlit materials: colour × texture, emission and fog
  GLuint depthProgram_ = 0;
  GLint depthLightViewProjection_ = -1;
  GLuint skyProgram_ = 0;
  GLint skyInverse_ = -1, skyTop_ = -1, skyHorizon_ = -1, skyGround_ = -1, skyColumns_ = -1, skySunToward_ = -1,
        skySunGlow_ = -1;
  GLuint glowProgram_ = 0;
  GLint glowViewProjection_ = -1, glowColor_ = -1, glowFog_ = -1;
  GLuint maskProgram_ = 0;
  GLint maskRects_ = -1, maskViewport_ = -1;
  int maskRectCount_ = 0;
  GLuint emptyVao_ = 0;
  GLuint instanceBuffer_ = 0;
  size_t instanceCapacity_ = 0;
  ShadowMap shadowMap_;
};

}  // namespace mz::platform
