// How the interface's items are grouped into draw calls without changing the picture.
#include "platform/render/ui_runs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/render/ui_atlas.h"

namespace mz::platform {
namespace {

const Font& dejaVu() {
  static const Font font = Font::loadDefault();
  return font;
}

int runCount(const Draw2DList& list, const RenderResources& resources) {
  UiRuns runs;
  runs.plan(list, resources);
  return static_cast<int>(runs.runs().size());
}

// Each kind of quad has its own program: items that overlap one of another kind start a run.
TEST(UiRuns, OneCallPerRunOfOneKind) {
  RenderResources resources;
  const TextureHandle a = resources.textures.add({4, 4});
  const TextureHandle b = resources.textures.add({4, 4});
  Draw2DList list(dejaVu());
  EXPECT_EQ(runCount(list, resources), 0);
  list.rect({0, 0, 100, 100}, {}, 8);
  list.rect({0, 0, 50, 50}, {});
  EXPECT_EQ(runCount(list, resources), 1);
  list.icon(Icon::Star, {0, 0, 32, 32}, {});
  list.text("Play", 10, 10, 28, {});
  EXPECT_EQ(runCount(list, resources), 2);
  list.image(a, {0, 0, 50, 50}, {});
  list.image(a, {60, 0, 50, 50}, {});
  EXPECT_EQ(runCount(list, resources), 3);
  list.rect({0, 0, 100, 100}, {});
  list.image(b, {0, 0, 50, 50}, {});
  list.image(a, {0, 0, 50, 50}, {});
  EXPECT_EQ(runCount(list, resources), 6);
  list.image(TextureHandle{}, {0, 0, 50, 50}, {});  // gone: drawn as nothing
  list.rect({5000, 5000, 10, 10}, {});              // off screen
  EXPECT_EQ(runCount(list, resources), 6);
}

// A level's interface: panels with their labels and icons, apart from each other, draw in a call
// for the panels, one for the map's image and one for every label and icon.
TEST(UiRuns, PanelsApartShareTheirCalls) {
  RenderResources resources;
  const TextureHandle map = resources.textures.add({4, 4});
  Draw2DList list(dejaVu());
  list.rect({24, 480, 216, 216}, {}, 12);
  list.image(map, {32, 488, 200, 200}, {});
  list.rect({540, 640, 200, 64}, {}, 32);
  list.text("00:03", 580, 660, 40, {});
  list.icon(Icon::Star, {540, 580, 40, 40}, {});
  list.rect({1184, 624, 72, 72}, {}, 36);
  list.icon(Icon::Pause, {1196, 636, 48, 48}, {});
  list.rect({48, 48, 240, 240}, {1, 1, 1, 0.3f}, 120);
  list.rect({116, 116, 104, 104}, {1, 1, 1, 0.8f}, 52);
  list.text("Specks light", 1096, 592, 22, {});
  list.rect({1082, 48, 150, 64}, {}, 16);
  list.text("Off", 1158, 68, 28, {});
  UiRuns runs;
  runs.plan(list, resources);
  ASSERT_EQ(runs.runs().size(), 3u);
  EXPECT_EQ(runs.runs()[0].kind, UiRuns::Kind::Shape);
  EXPECT_EQ(runs.runs()[1].kind, UiRuns::Kind::Image);
  EXPECT_EQ(runs.runs()[2].kind, UiRuns::Kind::Field);
}

// Whatever the layout, two items whose quads may touch the same pixel draw in submission order:
// the later one in the same run or a later one.
TEST(UiRuns, OverlappingItemsKeepTheirOrder) {
  RenderResources resources;
  const TextureHandle image = resources.textures.add({4, 4});
  std::mt19937 random(7);
  std::uniform_real_distribution<float> at(0, 1200), size(4, 300);
  std::uniform_int_distribution<int> kind(0, 3);
  for (int layout = 0; layout < 20; ++layout) {
    Draw2DList list(dejaVu());
    for (int i = 0; i < 40; ++i) {
      const Rect2 r{at(random), at(random) * 0.6f, size(random), size(random)};
      switch (kind(random)) {
        case 0:
          list.rect(r, {}, 6);
          break;
        case 1:
          list.image(image, r, {});
          break;
        case 2:
          list.icon(Icon::Coin, r, {});
          break;
        default:
          list.text("Wj", r.x, r.y, r.h * 0.5f, {});
          break;
      }
    }
    UiRuns runs;
    runs.plan(list, resources);
    const std::vector<uint32_t>& runOf = runs.runOfItem();
    const auto& items = list.items();
    for (size_t a = 0; a < items.size(); ++a) {
      const Rect2 boundsA = uiItemBounds(list, items[a]);
      for (size_t b = a + 1; b < items.size(); ++b) {
        const Rect2 shared = intersect(boundsA, uiItemBounds(list, items[b]));
        if (shared.w > 0 && shared.h > 0) {
          EXPECT_LE(runOf[a], runOf[b]) << "layout " << layout << ": " << a << ", " << b;
        }
      }
    }
    EXPECT_LT(runs.runs().size(), items.size() / 2);  // calls are shared all the same
  }
}

// A text's bounds hold every glyph quad the GL pass draws for it, distance-field margin included.
TEST(UiRuns, TextBoundsHoldItsGlyphQuads) {
  UiAtlas atlas;
  atlas.build(dejaVu());
  for (const float px : {14.0f, 28.0f, 96.0f}) {
    Draw2DList list(dejaVu());
    list.text("Wjf_|(Q)", 100.3f, 200.6f, px, {});
    const Draw2DItem& item = list.items()[0];
    const Rect2 bounds = uiItemBounds(list, item);
    float pen = std::round(item.rect.x);
    const std::string_view text = list.textOf(item);
    for (size_t pos = 0; pos < text.size();) {
      const Font::Glyph& glyph = dejaVu().glyph(nextCodepoint(text, pos));
      const AtlasRegion& region = atlas.glyph(static_cast<size_t>(&glyph - dejaVu().glyphs().data()));
      const Rect2 quad{pen + region.left * px, std::round(item.baselineY) + region.bottom * px, region.width * px,
                       region.height * px};
      if (region.width > 0) {
        EXPECT_TRUE(bounds.x <= quad.x && bounds.y <= quad.y && quad.right() <= bounds.right() + 1e-3f &&
                    quad.top() <= bounds.top() + 1e-3f)
            << px << " px, glyph " << pos;
      }
      pen += glyph.advance * px;
    }
  }
}

}  // namespace
}  // namespace mz::platform
