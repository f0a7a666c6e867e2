#include "platform/render/interface_mask.h"

#include <algorithm>
#include <cmath>

namespace mz::platform {
namespace {

// The shape shader paints a pixel fully when its centre lies half a pixel inside the outline: the
// rectangles are cut that far in before they are snapped inward to whole pixels.
constexpr float kEdgeMargin = 0.5f;
// Smaller rectangles (scene pixels a side) save less shading than their triangles cost.
constexpr float kMinSide = 8.0f;

// The interface pass sends colours as bytes: 255 blends nothing of what lies below.
bool fullyOpaque(const Color& c) { return c.a * 255.0f >= 254.5f; }

// Up to three rectangles inside a rounded rectangle shrunk by `margin` all round: the band between
// the corners across, the band between them along, and the rectangle whose corners touch the
// corners' arcs at 45 degrees. Returns how many it wrote.
int insideRounded(const Rect2& r, float radius, float margin, Rect2 (&inside)[3]) {
  const float halfW = r.w * 0.5f - margin, halfH = r.h * 0.5f - margin;
  if (halfW <= 0 || halfH <= 0) return 0;
  const float round = std::max(radius - margin, 0.0f);
  const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
  int count = 0;
  const auto add = [&](float hw, float hh) {
    if (hw > 0 && hh > 0) inside[count++] = {cx - hw, cy - hh, hw * 2, hh * 2};
  };
  if (round <= 0) {
    add(halfW, halfH);
    return count;
  }
  const float cut = round * (1.0f - std::sqrt(0.5f));
  add(halfW - cut, halfH - cut);
  add(halfW, halfH - round);
  add(halfW - round, halfH);
  return count;
}

// The whole pixels of a scene buffer `scale` times the window's size that no window pixel outside
// `r` samples, even through a bilinear blit (a sample reaches less than one scene pixel away).
Rect2 toScenePixels(const Rect2& r, glm::vec2 scale) {
  const float x0 = std::ceil(r.x * scale.x + 0.5f), y0 = std::ceil(r.y * scale.y + 0.5f);
  const float x1 = std::floor(r.right() * scale.x - 0.5f), y1 = std::floor(r.top() * scale.y - 0.5f);
  return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

}  // namespace

void interfaceMaskRects(const Draw2DList& list, glm::vec2 scale, std::vector<Rect2>& out) {
  out.clear();
  for (const Draw2DItem& item : list.items()) {
    if (item.kind != Draw2DItem::Kind::Rect || !fullyOpaque(item.color)) continue;
    Rect2 inside[3];
    const int count = insideRounded(item.rect, item.cornerRadius, kEdgeMargin, inside);
    for (int i = 0; i < count; ++i) {
      const Rect2 pixels = toScenePixels(intersect(inside[i], item.clip), scale);
      if (pixels.w >= kMinSide && pixels.h >= kMinSide) out.push_back(pixels);
    }
  }
  if (out.size() <= static_cast<size_t>(kMaxInterfaceMaskRects)) return;
  const auto largerFirst = [](const Rect2& a, const Rect2& b) { return a.w * a.h > b.w * b.h; };
  std::nth_element(out.begin(), out.begin() + kMaxInterfaceMaskRects, out.end(), largerFirst);
  out.resize(kMaxInterfaceMaskRects);
}

}  // namespace mz::platform
