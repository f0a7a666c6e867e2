/*
 * Renders the font's glyphs and the icons as distance-field bitmaps and lays them out in one 8-bit
 * image. The bitmaps go into a single list, glyphs first and icons after, and packing gives each
 * an equally indexed place without reordering that list. Texture coordinates can be worked out
 * only after packing, because they divide by the final width and height that it sets.
 */
#include "platform/render/ui_atlas.h"

#include <algorithm>
#include <numeric>

#include "platform/render/icon_shapes.h"

namespace mz::platform {
namespace {

constexpr int kAtlasWidth = 1024;
// An empty texel round every bitmap keeps linear filtering at a region's edge from picking up its
// neighbour.
constexpr int kGap = 1;

}  // namespace

void UiAtlas::build(const Font& font) {
  const std::vector<Font::Glyph>& fontGlyphs = font.glyphs();
  std::vector<Bitmap> bitmaps;
  bitmaps.reserve(fontGlyphs.size() + kIconCount);
  std::vector<Font::SdfBitmap> sdfs;
  sdfs.reserve(fontGlyphs.size());
  for (const Font::Glyph& glyph : fontGlyphs) {
    Font::SdfBitmap sdf = font.rasterizeSdf(glyph, kGlyphPixels, kGlyphSpread);
    Bitmap bitmap{sdf.width, sdf.height, std::vector<uint8_t>(sdf.pixels.size())};
    for (int y = 0; y < sdf.height; ++y) {  // to rows from the bottom
      // Row 0 of the copy takes the last source row: with a height of 10, y = 0 reads row 9 and y
      // = 9 reads row 0.
      std::copy_n(&sdf.pixels[static_cast<size_t>(sdf.height - 1 - y) * sdf.width], sdf.width,
                  &bitmap.pixels[static_cast<size_t>(y) * sdf.width]);
    }
    bitmaps.push_back(std::move(bitmap));
    sdfs.push_back(std::move(sdf));
  }
  for (int i = 0; i < kIconCount; ++i) {
    Bitmap bitmap{kIconPixels, kIconPixels, std::vector<uint8_t>(kIconPixels * kIconPixels)};
    const float half = kIconPixels * 0.5f;
    for (int y = 0; y < kIconPixels; ++y) {
      for (int x = 0; x < kIconPixels; ++x) {
        // Samples at pixel centres in a square from -1 to 1: x = 0 gives (0.5 - 32) / 32, about
        // -0.98, and x = 63 gives about 0.98. Multiplying the distance by `half` turns it back
        // into pixels.
        const glm::vec2 p((static_cast<float>(x) + 0.5f - half) / half, (static_cast<float>(y) + 0.5f - half) / half);
        const float pixels = iconDistance(static_cast<Icon>(i), p) * half;
        // The outline lands on 128. A distance of 3 pixels gives 64 and one of -6 gives 256, which
        // the clamp must bring to 255 before the narrowing cast.
        const float value = 128.0f - pixels * 128.0f / kIconSpread;
        bitmap.pixels[static_cast<size_t>(y) * kIconPixels + x] = static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
      }
    }
    bitmaps.push_back(std::move(bitmap));
  }

  std::vector<glm::ivec2> places;
  pack(bitmaps, places);
  const auto region = [&](size_t i) {
    AtlasRegion r;
    r.u0 = static_cast<float>(places[i].x) / static_cast<float>(width_);
    r.v0 = static_cast<float>(places[i].y) / static_cast<float>(height_);
    r.u1 = static_cast<float>(places[i].x + bitmaps[i].width) / static_cast<float>(width_);
    r.v1 = static_cast<float>(places[i].y + bitmaps[i].height) / static_cast<float>(height_);
    return r;
  };
  glyphs_.assign(fontGlyphs.size(), {});
  for (size_t i = 0; i < fontGlyphs.size(); ++i) {
    // An empty glyph was given no place, so its region keeps the zero size that marks it as
    // nothing to draw.
    if (bitmaps[i].width == 0) continue;
    AtlasRegion r = region(i);
    const float em = kGlyphPixels;
    r.left = sdfs[i].left / em;
    r.width = static_cast<float>(sdfs[i].width) / em;
    r.height = static_cast<float>(sdfs[i].height) / em;
    // The lower edge in em units: a field 40 pixels tall whose top is 30 above the baseline gives
    // (30 - 40) / 40 = -0.25.
    r.bottom = (sdfs[i].top - static_cast<float>(sdfs[i].height)) / em;
    glyphs_[i] = r;
  }
  icons_.assign(kIconCount, {});
  // Icons have no pen or baseline, so only their texture coordinates are filled in.
  for (int i = 0; i < kIconCount; ++i) icons_[i] = region(fontGlyphs.size() + i);
}

void UiAtlas::pack(std::vector<Bitmap>& bitmaps, std::vector<glm::ivec2>& places) {
  // Shelves, tallest first; the height grows to the next power of two.
  std::vector<size_t> order(bitmaps.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return bitmaps[a].height > bitmaps[b].height; });
  places.assign(bitmaps.size(), glm::ivec2(0));
  int x = kGap, y = kGap, shelf = 0;
  for (size_t i : order) {
    const Bitmap& b = bitmaps[i];
    if (b.width == 0) continue;
    // The right-hand gap counts too: a bitmap 50 wide still fits at x = 973 (973 + 50 + 1 = 1024),
    // but at 974 it starts a new shelf.
    if (x + b.width + kGap > kAtlasWidth) {
      x = kGap;
      y += shelf + kGap;
      shelf = 0;
    }
    places[i] = {x, y};
    x += b.width + kGap;
    shelf = std::max(shelf, b.height);
  }
  width_ = kAtlasWidth;
  height_ = 64;
  while (height_ < y + shelf + kGap) height_ *= 2;
  pixels_.assign(static_cast<size_t>(width_) * height_, 0);
  for (size_t i = 0; i < bitmaps.size(); ++i) {
    const Bitmap& b = bitmaps[i];
    for (int row = 0; row < b.height; ++row) {
      std::copy_n(&b.pixels[static_cast<size_t>(row) * b.width], b.width,
                  &pixels_[static_cast<size_t>(places[i].y + row) * width_ + places[i].x]);
    }
  }
}

}  // namespace mz::platform
