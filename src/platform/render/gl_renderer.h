// The OpenGL 3.3 renderer: a window (or offscreen surface), the scene and interface passes, and
// the GL objects behind the renderer's handles. Each frame is drawn into an offscreen frame
// buffer that is then shown, so the last frame can be captured at any time.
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
  glm::ivec2 screenSize() const override;
  void setScreenSize(int width, int height) override;
  void toggleFullscreen() override;
  bool fullscreen() const override;
  void* nativeWindow() const override;
  bool captureRgba(std::vector<uint8_t>& rgba, glm::ivec2& size) override;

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
  void ensureFramebuffers(glm::ivec2 screen);
  void drawViews(const FrameRecord& frame);

  std::unique_ptr<Window> window_;
  std::unique_ptr<Gl> gl_;
  bool ok_ = false;
};

}  // namespace mz::platform
