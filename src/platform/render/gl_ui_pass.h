// The GL backend's 2D pass: the frame's interface items as textured quads, clipped on the CPU
// and drawn as if in submission order, one draw call per run of items of one kind (shapes, glyphs
// and icons, images of one texture: ui_runs.h), each kind with its own program.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/render/draw2d_list.h"
#include "platform/render/gl_util.h"
#include "platform/render/render_resources.h"
#include "platform/render/ui_atlas.h"
#include "platform/render/ui_runs.h"

namespace mz::platform {

class GlUiPass {
 public:
  GlUiPass() = default;
  GlUiPass(const GlUiPass&) = delete;
  GlUiPass& operator=(const GlUiPass&) = delete;
  ~GlUiPass();

  // Builds the glyph and icon atlas from the font; false with a log line when the shader fails.
  bool init(const Font& font);
  // Draws `list` in the draw calls `runs` grouped it into, into the bound framebuffer; returns the
  // number of draw calls.
  int draw(const Draw2DList& list, const UiRuns& runs, glm::ivec2 screen, const RenderResources& resources,
           const GlTables& tables);

 private:
  struct UiVertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
    float localX, localY, halfW, halfH;
    float radius;
  };
  static constexpr int kModes = 3;  // as UiRuns::Kind: shapes, glyphs and icons, images
  struct ItemQuads {
    uint32_t first = 0, count = 0;
  };
  struct Batch {
    uint32_t firstIndex = 0, indexCount = 0;
  };

  // The item's quads at the end of the vertices.
  void addItem(const Draw2DList& list, const Draw2DItem& item);
  // A quad over `area` showing `uv`, cut to `clip`; `shape` is the rectangle whose rounded
  // outline a shape draws.
  void addQuad(const Rect2& area, const Rect2& uv, const Rect2& clip, const Rect2& shape, Color color, float radius);
  void addText(const Draw2DList& list, const Draw2DItem& item);
  // The quads' indices run after run, each run's items in submission order.
  void orderIndices(const UiRuns& runs);
  void upload();

  const Font* font_ = nullptr;
  UiAtlas atlas_;
  GLuint programs_[kModes] = {};
  GLint screenLocations_[kModes] = {-1, -1, -1};
  glm::ivec2 programScreen_{0};  // the size the programs were last given
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, atlasTexture_ = 0;
  size_t vboCapacity_ = 0, iboCapacity_ = 0;
  std::vector<UiVertex> vertices_;
  std::vector<ItemQuads> itemQuads_;
  std::vector<Batch> batches_;
  std::vector<uint32_t> indices_;
};

}  // namespace mz::platform
