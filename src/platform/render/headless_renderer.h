// The renderer without GL: plans every frame exactly as the GL one does and keeps the record
// (Renderer::lastFrame()), so tests and headless runs see the same draw calls and 2D items.
#pragma once

#include "platform/render/renderer.h"

namespace mz::platform {

class HeadlessRenderer final : public Renderer {
 public:
  explicit HeadlessRenderer(const RendererOptions& options);

  bool ok() const override { return true; }
  bool headless() const override { return true; }
  glm::ivec2 screenSize() const override { return size_; }
  void setScreenSize(int width, int height) override;
  void toggleFullscreen() override { fullscreen_ = !fullscreen_; }
  bool fullscreen() const override { return fullscreen_; }
  bool captureRgba(std::vector<uint8_t>& rgba, glm::ivec2& size) override;

 protected:
  void execute(const FrameRecord&) override {}

 private:
  glm::ivec2 size_;
  bool fullscreen_;
};

}  // namespace mz::platform
