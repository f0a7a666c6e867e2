// The OpenGL 3.3 renderer: a window (or offscreen surface), the scene and interface passes, and
// the GL objects behind the renderer's handles. Frames draw straight into the window's back
// buffer; a capture draws the last frame's record again into a buffer of its own.
#pragma once

#include <memory>

#include "platform/render/renderer.h"

namespace mz::platform {

class Window;

class GlRenderer final : public Renderer {
 public:
  explicit GlRenderer(const RendererOptions& options);
  ~GlRenderer() override;

  bool ok() const override { return ok_; }
  bool headless() const override { return false; }
  bool softwareRasterizer() const override { return software_; }
  glm::ivec2 screenSize() const override;
  void setScreenSize(int width, int height) override;
  void toggleFullscreen() override;
  std::optional<WindowPlacement> windowPlacement() const override;
  bool fullscreen() const override;
  double displayRefreshHz() const override;
  bool captureRgba(std::vector<uint8_t>& rgba, glm::ivec2& size) override;
  void finish() override;

 protected:
  void uploadMesh(MeshHandle handle, const MeshRecord& record) override;
  void releaseMesh(MeshHandle handle) override;
  void uploadTexture(TextureHandle handle, const TextureRecord& record, std::span<const uint8_t> rgba) override;
  void releaseTexture(TextureHandle handle) override;
  void uploadRenderTarget(RenderTargetHandle handle, const RenderTargetRecord& record) override;
  void releaseRenderTarget(RenderTargetHandle handle) override;
  void uploadStaticBatch(StaticBatchHandle handle, const MeshData& geometry) override;
  void releaseStaticBatch(StaticBatchHandle handle) override;
  void execute(const FrameRecord& frame) override;

 private:
  struct Gl;
  void ensureSceneBuffers(glm::ivec2 screen);
  // Draws a planned frame into `output` (0: the window).
  void drawFrame(const FrameRecord& frame, unsigned output);
  void drawViews(const FrameRecord& frame, unsigned output);

  std::unique_ptr<Window> window_;
  std::unique_ptr<Gl> gl_;
  bool ok_ = false;
  bool software_ = false;
  bool framesDrawn_ = false;
};

}  // namespace mz::platform
