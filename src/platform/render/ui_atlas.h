// One 8-bit texture of signed distance fields for the interface: every glyph of the font and
// every icon. Drawn with a smooth step at 0.5, it stays crisp from small text to large titles.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/render/draw2d.h"
#include "platform/render/font.h"

namespace mz::platform {

struct AtlasRegion {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  // Glyphs: the quad relative to the pen on the baseline, in em units, y up.
  float left = 0, bottom = 0, width = 0, height = 0;
};

class UiAtlas {
 public:
  static constexpr int kGlyphPixels = 40;  // em size of the glyph fields
  static constexpr int kGlyphSpread = 5;
  static constexpr int kIconPixels = 64;
  static constexpr int kIconSpread = 6;

  void build(const Font& font);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }  // rows from the bottom

  // Parallel to font.glyphs(); empty regions (spaces) have zero size.
  const AtlasRegion& glyph(size_t fontGlyphIndex) const { return glyphs_[fontGlyphIndex]; }
  // The whole icon square.
  const AtlasRegion& icon(Icon icon) const { return icons_[static_cast<size_t>(icon)]; }

 private:
  struct Bitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // rows from the bottom
  };
  void pack(std::vector<Bitmap>& bitmaps, std::vector<glm::ivec2>& places);

  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  std::vector<AtlasRegion> glyphs_;
  std::vector<AtlasRegion> icons_;
};

}  // namespace mz::platform
