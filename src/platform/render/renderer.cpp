#include "platform/render/renderer.h"

namespace mz::platform {
namespace {

class HeadlessRenderer final : public Renderer {
 public:
  bool ok() const override { return true; }
  void renderFrame(World&) override {}
};

}  // namespace

std::unique_ptr<Renderer> Renderer::create(const RendererOptions&) { return std::make_unique<HeadlessRenderer>(); }

}  // namespace mz::platform
