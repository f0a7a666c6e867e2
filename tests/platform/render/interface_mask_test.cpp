// The interface's depth mask: the scene pixels it leaves unshaded must all end under fully opaque
// interface pixels, and it should cover most of each opaque panel.
#include "platform/render/interface_mask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

namespace mz::platform {
namespace {

const Font& dejaVu() {
  static const Font font = Font::loadDefault();
  return font;
}

constexpr Color kOpaque{1, 1, 1, 1};

// Whether the interface pass paints the window pixel centred at (x, y) at full opacity: some filled
// rectangle of opacity 255 whose shape shader gives full coverage there, within its clip.
bool paintedOpaque(const Draw2DList& list, float x, float y) {
  for (const Draw2DItem& item : list.items()) {
    if (item.kind != Draw2DItem::Kind::Rect || std::lround(item.color.a * 255.0f) != 255) continue;
    if (!item.clip.contains(x, y)) continue;
    const float r = item.cornerRadius;
    const float qx = std::abs(x - (item.rect.x + item.rect.w * 0.5f)) - item.rect.w * 0.5f + r;
    const float qy = std::abs(y - (item.rect.y + item.rect.h * 0.5f)) - item.rect.h * 0.5f + r;
    const float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
    if (d <= -0.5f) return true;
  }
  return false;
}

// The window pixels along one axis whose bilinear sample of a scene buffer `scale` times as large
// reads scene pixel `k` (the centre's sample reaches less than a scene pixel either way).
void windowPixelsReading(int k, float scale, int windowSize, const std::function<void(int)>& each) {
  const int first = std::max(0, static_cast<int>(std::floor((k - 0.5f) / scale)) - 1);
  const int last = std::min(windowSize - 1, static_cast<int>(std::ceil((k + 1.5f) / scale)) + 1);
  for (int i = first; i <= last; ++i) {
    if (std::abs(k + 0.5f - (i + 0.5f) * scale) < 1.0f) each(i);
  }
}

struct Case {
  std::string name;
  std::function<void(Draw2DList&)> draw;
  float scale;
  float minCovered;  // of the window pixels the opaque items paint; 0: no mask at all
};

// A case that draws one filled rectangle, within `clip` if there is one.
std::function<void(Draw2DList&)> oneRect(Rect2 rect, Color colour, float radius = 0,
                                         std::optional<Rect2> clip = std::nullopt) {
  return [=](Draw2DList& l) {
    if (clip) l.pushClip(*clip);
    l.rect(rect, colour, radius);
    if (clip) l.popClip();
  };
}

TEST(InterfaceMask, LeavesUnshadedOnlyWhatOpaqueItemsPaintOver) {
  const Case cases[] = {
      {"a square card", oneRect({20, 480, 232, 232}, kOpaque), 1.0f, 0.95f},
      {"a rounded card", oneRect({20, 480, 232, 232}, kOpaque, 16), 1.0f, 0.95f},
      {"a pill", oneRect({540, 640, 200, 64}, kOpaque, 32), 1.0f, 0.75f},
      {"a round button", oneRect({1176, 320, 80, 80}, kOpaque, 40), 1.0f, 0.55f},
      {"a rounded card on a half-size scene", oneRect({20, 480, 232, 232}, kOpaque, 16), 0.5f, 0.9f},
      {"a card of opacity 255 in bytes", oneRect({20, 480, 232, 232}, {1, 1, 1, 0.999f}), 1.0f, 0.95f},
      {"a card cut by its clip", oneRect({500, 400, 300, 300}, kOpaque, 12, Rect2{0, 0, 640, 600}), 1.0f, 0.9f},
      {"a card out of its clip", oneRect({500, 400, 300, 300}, kOpaque, 0, Rect2{0, 0, 100, 100}), 1.0f, 0},
      {"a translucent card", oneRect({20, 480, 232, 232}, {1, 1, 1, 0.5f}), 1.0f, 0},
      {"a card of opacity 254 in bytes", oneRect({20, 480, 232, 232}, {1, 1, 1, 0.996f}), 1.0f, 0},
      {"a mark too small to pay", oneRect({600, 300, 8, 8}, kOpaque), 1.0f, 0},
      {"an image, an icon and a text (they may let the scene through)",
       [](Draw2DList& l) {
         l.image(TextureHandle{1, 1}, {20, 480, 232, 232}, kOpaque);
         l.icon(Icon::Star, {300, 300, 200, 200}, kOpaque);
         l.text("Paused", 600, 100, 96, kOpaque);
       },
       1.0f, 0},
  };
  std::vector<Rect2> mask;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Draw2DList list(dejaVu());
    c.draw(list);
    interfaceMaskRects(list, {c.scale, c.scale}, mask);
    if (c.minCovered == 0) {
      EXPECT_TRUE(mask.empty());
      continue;
    }
    ASSERT_FALSE(mask.empty());
    // Every window pixel that reads a masked scene pixel is painted over.
    std::vector<bool> reads(1280 * 720, false);
    int unsafe = 0;
    for (const Rect2& r : mask) {
      // Whole pixels, so that a multisampled pixel is masked whole.
      EXPECT_EQ(r.x, std::floor(r.x));
      EXPECT_EQ(r.y, std::floor(r.y));
      for (int ky = static_cast<int>(r.y); ky < static_cast<int>(r.top()); ++ky) {
        for (int kx = static_cast<int>(r.x); kx < static_cast<int>(r.right()); ++kx) {
          windowPixelsReading(ky, c.scale, 720, [&](int y) {
            windowPixelsReading(kx, c.scale, 1280, [&](int x) {
              reads[static_cast<size_t>(y) * 1280 + x] = true;
              if (!paintedOpaque(list, x + 0.5f, y + 0.5f)) ++unsafe;
            });
          });
        }
      }
    }
    EXPECT_EQ(unsafe, 0);
    // Most of what is painted opaque is masked: of the window pixels painted, those that read a
    // masked scene pixel.
    int painted = 0, masked = 0;
    for (int y = 0; y < 720; ++y) {
      for (int x = 0; x < 1280; ++x) {
        if (!paintedOpaque(list, x + 0.5f, y + 0.5f)) continue;
        ++painted;
        if (reads[static_cast<size_t>(y) * 1280 + x]) ++masked;
      }
    }
    EXPECT_GE(masked, c.minCovered * static_cast<float>(painted)) << masked << " of " << painted;
  }
}

// A busy menu's many buttons keep the mask to its uniform array, the largest rectangles first.
TEST(InterfaceMask, KeepsTheLargestWhenThereAreTooMany) {
  Draw2DList list(dejaVu());
  for (int i = 0; i < 100; ++i) list.rect({float(i % 20) * 60, float(i / 20) * 60, 50, 50}, kOpaque);
  list.rect({300, 400, 600, 300}, kOpaque);
  std::vector<Rect2> mask;
  interfaceMaskRects(list, {1, 1}, mask);
  ASSERT_EQ(mask.size(), static_cast<size_t>(kMaxInterfaceMaskRects));
  EXPECT_TRUE(std::any_of(mask.begin(), mask.end(), [](const Rect2& r) { return r.w > 500; }));
}

}  // namespace
}  // namespace mz::platform
