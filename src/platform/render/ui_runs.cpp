/*
 * Sorts a draw list into as few draw calls as its overlaps allow. For each item, planning computes
 * the clipped bounds and then looks through everything placed so far for the earliest run that
 * keeps overlapping items in order. Placement depends on the items before it, so the list must be
 * walked in drawing order.
 */
#include "platform/render/ui_runs.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ui_atlas.h"

namespace mz::platform {
namespace {

// The comparisons are strict, so rectangles that merely share an edge do not overlap and
// neighbouring panels can stay in one run.
bool overlap(const Rect2& a, const Rect2& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.top() && b.y < a.top();
}

Rect2 unite(const Rect2& a, const Rect2& b) {
  // An empty `a` is the starting value of a union. Without this case its corner at the origin
  // would stretch the result.
  if (a.w <= 0 || a.h <= 0) return b;
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.right(), b.right()) - x0, std::max(a.top(), b.top()) - y0};
}

// Glyph quads reach the atlas's distance-field margin (and a pixel of rounding) past the ink.
Rect2 textBounds(const Draw2DList& list, const Draw2DItem& item) {
  const std::string_view text = list.textOf(item);
  const Font& font = list.font();
  const float px = item.pixelSize;
  // Six atlas pixels scaled to the text size: (5 + 1) / 40 = 0.15 em, which is 3 pixels for text
  // of size 20.
  const float pad = (UiAtlas::kGlyphSpread + 1.0f) / UiAtlas::kGlyphPixels * px;
  float pen = std::round(item.rect.x);
  const float baseline = std::round(item.baselineY);
  Rect2 bounds;
  for (size_t pos = 0; pos < text.size();) {
    const Font::Glyph& glyph = font.glyph(nextCodepoint(text, pos));
    if (glyph.x1 > glyph.x0 && glyph.y1 > glyph.y0) {
      bounds = unite(bounds, {pen + glyph.x0 * px - pad, baseline + glyph.y0 * px - pad,
                              (glyph.x1 - glyph.x0) * px + 2 * pad, (glyph.y1 - glyph.y0) * px + 2 * pad});
    }
    pen += glyph.advance * px;
  }
  return bounds;
}

}  // namespace

Rect2 iconSquare(const Rect2& r) {
  const float side = std::min(r.w, r.h);
  return {r.x + (r.w - side) * 0.5f, r.y + (r.h - side) * 0.5f, side, side};
}

Rect2 uiItemBounds(const Draw2DList& list, const Draw2DItem& item) {
  switch (item.kind) {
    case Draw2DItem::Kind::Rect:
    case Draw2DItem::Kind::Image:
      return intersect(item.rect, item.clip);
    case Draw2DItem::Kind::Icon:
      return intersect(iconSquare(item.rect), item.clip);
    case Draw2DItem::Kind::Text:
      return intersect(textBounds(list, item), item.clip);
  }
  return {};
}

void UiRuns::plan(const Draw2DList& list, const RenderResources& resources) {
  runs_.clear();
  runOfItem_.clear();
  placed_.clear();
  for (const Draw2DItem& item : list.items()) {
    const Rect2 bounds = uiItemBounds(list, item);
    const bool image = item.kind == Draw2DItem::Kind::Image;
    if (bounds.w <= 0 || bounds.h <= 0 || (image && !resources.textures.contains(item.texture))) {
      // A skipped item still gets an entry, which keeps the indices parallel to the list. It is
      // not placed, so it holds back no later item.
      runOfItem_.push_back(kNotDrawn);
      continue;
    }
    const Kind kind = image ? Kind::Image : item.kind == Draw2DItem::Kind::Rect ? Kind::Shape : Kind::Field;
    runOfItem_.push_back(place(kind, image ? item.texture : TextureHandle{}, bounds));
  }
}

uint32_t UiRuns::place(Kind kind, TextureHandle image, const Rect2& bounds) {
  // The item may be drawn no earlier than the last run holding something it overlaps.
  uint32_t earliest = 0;
  // For example, a panel is in run 0 and its text in run 1. A second panel clear of the text can
  // join run 0. One that covers the text has `earliest` = 1, finds no shape run from there on, and
  // opens run 2.
  for (const Placed& p : placed_) {
    if (p.run >= earliest && overlap(p.bounds, bounds)) earliest = p.run;
  }
  uint32_t run = static_cast<uint32_t>(runs_.size());
  // Searches from the newest run down to and including `earliest`: within one run, items keep
  // their list order. The comparison comes before the decrement, so the unsigned index is not used
  // after wrapping below zero.
  for (uint32_t r = run; r-- > earliest;) {
    if (runs_[r].kind == kind && runs_[r].image == image) {
      run = r;
      break;
    }
  }
  if (run == runs_.size()) runs_.push_back({kind, image});
  placed_.push_back({bounds, run});
  return run;
}

}  // namespace mz::platform
