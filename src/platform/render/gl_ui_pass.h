// The GL backend's 2D pass: the frame's interface items as textured quads, clipped on the CPU
// and drawn in submission order, one draw call per run of items of one kind (shapes, glyphs and
// icons, images of one texture), each kind with its own program.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/render/draw2d_list.h"
#include "platform/render/gl_util.h"
#include "platform/render/render_resources.h"
#include "platform/render/ui_atlas.h"

namespace mz::platform {

class GlUiPass {
 public:
  GlUiPass() = default;
  GlUiPass(const GlUiPass&) = delete;
  GlUiPass& operator=(const GlUiPass&) = delete;
  ~GlUiPass();

  // Builds the glyph and icon atlas from the font; false with a log line when the shader fails.
  bool init(const Font& font);
  // Draws into the bound framebuffer; returns the number of draw calls.
  int draw(const Draw2DList& list, glm::ivec2 screen, const RenderResources& resources, const GlTables& tables);

 private:
  struct UiVertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
    float localX, localY, halfW, halfH;
    float radius;
  };
  enum Mode : uint8_t { kShape, kField, kImage, kModes };
  struct Batch {
    uint32_t firstQuad = 0, quadCount = 0;
    Mode mode = kShape;
    GLuint image = 0;
  };

  // Ends the current run unless it is of `mode` (and, for images, of `image`).
  void startRun(Mode mode, GLuint image = 0);
  // A quad over `area` showing `uv`, cut to `clip`; `shape` is the rectangle whose rounded
  // outline a shape draws.
  void addQuad(const Rect2& area, const Rect2& uv, const Rect2& clip, const Rect2& shape, Color color, float radius);
  void addText(const Draw2DList& list, const Draw2DItem& item);
  void ensureIndices(size_t quads);

  const Font* font_ = nullptr;
  UiAtlas atlas_;
  GLuint programs_[kModes] = {};
  GLint screenLocations_[kModes] = {-1, -1, -1};
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, atlasTexture_ = 0;
  size_t vboCapacity_ = 0, indexQuads_ = 0;
  std::vector<UiVertex> vertices_;
  std::vector<Batch> batches_;
  std::vector<uint32_t> indices_;
};

}  // namespace mz::platform
