// A render texture that belongs to a scene object: made by the scene's builder, freed with the
// object. Cameras draw into target(); raw images and materials show texture(). Copies of the
// object start without one, so a texture is never freed twice.
#pragma once

#include <glm/vec2.hpp>

#include "platform/core/component.h"
#include "platform/render/handles.h"

namespace mz::platform {

class RenderTexture : public ComponentOf<RenderTexture> {
 public:
  static constexpr std::string_view kTypeName = "RenderTexture";

  RenderTexture() { setReceivesSteps(false); }
  RenderTexture(const RenderTexture& other) : ComponentOf(other) {}
  RenderTexture& operator=(const RenderTexture&) = delete;

  // A texture of a fixed size (the shop's preview); false without a renderer or for a bad size.
  bool make(glm::ivec2 size);
  // A texture kept at `scale` of the screen's size as the window changes (the hint view).
  bool makeScreenSized(float scale);

  RenderTargetHandle target() const { return target_; }
  TextureHandle texture() const;

  void onDestroyed() override;

 private:
  void release();
  RenderTargetHandle target_;
};

}  // namespace mz::platform
