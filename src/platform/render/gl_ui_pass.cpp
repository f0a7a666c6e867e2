/*
 * Turns a frame's 2D items into quads and draws them with one program per run kind. init() must
 * succeed before draw(), as it supplies the font, the programs, the atlas texture and the vertex
 * layout. Each draw() rebuilds the CPU arrays: addItem() appends four vertices per visible quad,
 * itemQuads_ records which quads belong to which item, orderIndices() groups them into one batch
 * per run, and upload() sends both arrays. A batch and its run share an index, which is how draw()
 * finds the program and image for it.
 */
#include "platform/render/gl_ui_pass.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace mz::platform {
namespace {

uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

// init() can stop halfway, so only names that were really created are deleted; a pass that was
// never initialised makes no GL call here.
GlUiPass::~GlUiPass() {
  for (GLuint program : programs_) {
    if (program) glDeleteProgram(program);
  }
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
}

bool GlUiPass::init(const Font& font) {
  // Only the address is kept, so the font must outlive this pass: addText() reads glyphs through
  // it.
  font_ = &font;
  for (int mode = 0; mode < kModes; ++mode) {
    // One source is compiled three times with UI_MODE 0, 1 and 2; draw() casts UiRuns::Kind to the
    // same number, so the two orders must agree.
    const GLuint program = buildProgram(uiShader(), "#define UI_MODE " + std::to_string(mode) + "\n");
    // Programs built before a failure stay in programs_ for the destructor to release.
    if (!program) return false;
    programs_[mode] = program;
    screenLocations_[mode] = glGetUniformLocation(program, "uScreen");
    glUseProgram(program);
    // Sampler units are stored in the program, so setting them once is enough: unit 0 for the
    // atlas, unit 1 for a run's image.
    glUniform1i(glGetUniformLocation(program, "uAtlas"), 0);
    glUniform1i(glGetUniformLocation(program, "uImage"), 1);
  }

  atlas_.build(font);
  glGenTextures(1, &atlasTexture_);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  // Atlas rows are tightly packed single bytes. Under the default alignment of 4, a row 510 wide
  // would be read as 512 bytes and the picture would skew.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_.width(), atlas_.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
               atlas_.pixels().data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glGenBuffers(1, &ibo_);
  // The element buffer binding is recorded in the bound VAO, so later binding vao_ alone brings
  // ibo_ back for upload() and the draw calls.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, r)));
  glEnableVertexAttribArray(3);
  // One four-float attribute covers localX, localY, halfW and halfH, which must therefore stay
  // adjacent in UiVertex.
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, localX)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, radius)));
  glBindVertexArray(0);
  return true;
}

void GlUiPass::addQuad(const Rect2& area, const Rect2& uv, const Rect2& clip, const Rect2& shape, Color color,
                       float radius) {
  const Rect2 visible = intersect(area, clip);
  // Besides dropping invisible quads, this keeps corner() from dividing by a zero width or height.
  if (visible.w <= 0 || visible.h <= 0 || area.w <= 0 || area.h <= 0) return;
  // Centre and half size come from the uncut shape, so a clipped rounded rectangle keeps its
  // corners where they were.
  const float cx = shape.x + shape.w * 0.5f, cy = shape.y + shape.h * 0.5f;
  const uint8_t r = toByte(color.r), g = toByte(color.g), b = toByte(color.b), a = toByte(color.a);
  const auto corner = [&](float x, float y) {
    // Texture positions are measured against the uncut area, so clipping crops the picture instead
    // of squeezing it: an area from x = 0, 100 wide and cut at x = 25, starts at tu = 0.25.
    const float tu = (x - area.x) / area.w, tv = (y - area.y) / area.h;
    vertices_.push_back(
        {x, y, uv.x + uv.w * tu, uv.y + uv.h * tv, r, g, b, a, x - cx, y - cy, shape.w * 0.5f, shape.h * 0.5f, radius});
  };
  // The corners go round the outline; orderIndices() relies on this order for its two triangles.
  corner(visible.x, visible.y);
  corner(visible.right(), visible.y);
  corner(visible.right(), visible.top());
  corner(visible.x, visible.top());
}

void GlUiPass::addText(const Draw2DList& list, const Draw2DItem& item) {
  const std::string_view text = list.textOf(item);
  const float px = item.pixelSize;
  // Only the starting point is snapped to whole pixels; the pen then adds unrounded advances, so
  // rounding errors do not pile up along the line.
  float pen = std::round(item.rect.x);
  const float baseline = std::round(item.baselineY);
  const Font::Glyph* first = font_->glyphs().data();
  // The loop has no step of its own and relies on nextCodepoint() moving pos forward.
  for (size_t pos = 0; pos < text.size();) {
    const Font::Glyph& glyph = font_->glyph(nextCodepoint(text, pos));
    // Atlas regions are numbered by the glyph's place in the font's array, so glyph() must return
    // a reference into that array for the subtraction to hold.
    const AtlasRegion& region = atlas_.glyph(static_cast<size_t>(&glyph - first));
    // A glyph without a region width adds no quad but still moves the pen.
    if (region.width > 0) {
      const Rect2 area{pen + region.left * px, baseline + region.bottom * px, region.width * px, region.height * px};
      addQuad(area, {region.u0, region.v0, region.u1 - region.u0, region.v1 - region.v0}, item.clip, area, item.color,
              0);
    }
    pen += glyph.advance * px;
  }
}

void GlUiPass::addItem(const Draw2DList& list, const Draw2DItem& item) {
  switch (item.kind) {
    case Draw2DItem::Kind::Rect:
      addQuad(item.rect, {0, 0, 1, 1}, item.clip, item.rect, item.color, item.cornerRadius);
      break;
    case Draw2DItem::Kind::Image:
      addQuad(item.rect, item.uv, item.clip, item.rect, item.color, 0);
      break;
    case Draw2DItem::Kind::Icon: {
      const Rect2 square = iconSquare(item.rect);
      const AtlasRegion& region = atlas_.icon(item.icon);
      addQuad(square, {region.u0, region.v0, region.u1 - region.u0, region.v1 - region.v0}, item.clip, square,
              item.color, 0);
      break;
    }
    case Draw2DItem::Kind::Text:
      addText(list, item);
      break;
  }
}

void GlUiPass::orderIndices(const UiRuns& runs) {
  const std::vector<uint32_t>& runOf = runs.runOfItem();
  indices_.clear();
  batches_.clear();
  // Every run gets a batch, even an empty one, because draw() looks up the run by the batch's
  // index.
  for (uint32_t run = 0; run < runs.runs().size(); ++run) {
    const auto first = static_cast<uint32_t>(indices_.size());
    for (size_t i = 0; i < runOf.size(); ++i) {
      if (runOf[i] != run) continue;
      for (uint32_t q = itemQuads_[i].first; q < itemQuads_[i].first + itemQuads_[i].count; ++q) {
        // Quad 3 owns vertices 12 to 15 and yields 12, 13, 14 and 12, 14, 15.
        for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(q * 4 + corner);
      }
    }
    batches_.push_back({first, static_cast<uint32_t>(indices_.size()) - first});
  }
}

// Buffers grow to twice what a frame needs and are then rewritten in place.
void GlUiPass::upload() {
  // The array buffer binding is not part of the VAO and is made here, while the index buffer comes
  // from vao_, which the caller must have bound.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const size_t bytes = vertices_.size() * sizeof(UiVertex);
  // If 4000 bytes are needed and nothing is reserved, 8000 are; a later frame of 7200 then fits
  // without a new allocation.
  if (bytes > vboCapacity_) {
    vboCapacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
  const size_t indexBytes = indices_.size() * sizeof(uint32_t);
  if (indexBytes > iboCapacity_) {
    iboCapacity_ = indexBytes * 2;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iboCapacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), indices_.data());
}

int GlUiPass::draw(const Draw2DList& list, const UiRuns& runs, glm::ivec2 screen, const RenderResources& resources,
                   const GlTables& tables) {
  vertices_.clear();
  itemQuads_.clear();
  const std::vector<uint32_t>& runOf = runs.runOfItem();
  if (runOf.size() != list.items().size()) return 0;  // planned for another list
  for (size_t i = 0; i < list.items().size(); ++i) {
    // Quads come in fours, so this is the next quad's number. Undrawn items get an entry with
    // count 0, which keeps itemQuads_ indexable by item.
    const auto first = static_cast<uint32_t>(vertices_.size() / 4);
    if (runOf[i] != UiRuns::kNotDrawn) addItem(list, list.items()[i]);
    itemQuads_.push_back({first, static_cast<uint32_t>(vertices_.size() / 4) - first});
  }
  if (vertices_.empty()) return 0;
  orderIndices(runs);

  glViewport(0, 0, screen.x, screen.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage builds up in the target: 0.5 over 0.5 gives 0.5 +
  // 0.5 * 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Uniform values persist in each program, so the size is sent to all of them only when it
  // changes.
  if (screen != programScreen_) {
    for (int mode = 0; mode < kModes; ++mode) {
      glUseProgram(programs_[mode]);
      glUniform2f(screenLocations_[mode], static_cast<float>(screen.x), static_cast<float>(screen.y));
    }
    programScreen_ = screen;
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  glBindVertexArray(vao_);
  upload();
  int calls = 0;
  for (size_t run = 0; run < batches_.size(); ++run) {
    const Batch& batch = batches_[run];
    if (batch.indexCount == 0) continue;
    const UiRuns::Run& kind = runs.runs()[run];
    // A texture freed since the frame was planned (a capture of it drawn again) shows nothing.
    if (kind.kind == UiRuns::Kind::Image && !resources.textures.contains(kind.image)) continue;
    glUseProgram(programs_[static_cast<int>(kind.kind)]);
    if (kind.kind == UiRuns::Kind::Image) {
      // The image goes to unit 1, leaving the atlas bound on unit 0 for a glyph run that follows.
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, tables.textures[kind.image.index]);
      glActiveTexture(GL_TEXTURE0);
    }
    // The offset is in bytes: a batch starting at index 12 begins at byte 48.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<size_t>(batch.firstIndex) * sizeof(uint32_t)));
    ++calls;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  return calls;
}

}  // namespace mz::platform
