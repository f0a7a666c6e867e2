// The 2D list that the interface fills, and the font its layout measures with.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/draw2d_list.h"

namespace mz::platform {
namespace {

const Font& dejaVu() {
  // Loaded on the first call and shared from then on, so expected values and lists are measured
  // with the same font.
  static const Font font = Font::loadDefault();
  return font;
}

// The line box holds the ink of the letters the game writes: a text's rectangle, laid out from the
// ascent and descent, covers what is drawn, and lines do not overlap.
TEST(Font, LoadsDejaVuWhoseLineBoxHoldsItsInk) {
  const Font& font = dejaVu();
  ASSERT_TRUE(font.loaded()) << "fonts-dejavu-core is a dependency";
  // Heights are measured from the baseline with y up: y1 is the ink's top and y0 its bottom,
  // negative for letters that hang below. The descent is positive, hence the minus signs.
  float top = 0.0f;
  float bottom = 0.0f;
  // Starts after the space, which has no ink.
  for (char32_t c = U'!'; c <= U'~'; ++c) {
    const Font::Glyph& g = font.glyph(c);
    EXPECT_LE(g.y1, font.ascent(1.0f) + 1e-3f) << static_cast<char>(c);
    EXPECT_GE(g.y0, -font.descent(1.0f) - 1e-3f) << static_cast<char>(c);
    top = std::max(top, g.y1);
    bottom = std::min(bottom, g.y0);
  }
  // Tight: the tallest and the deepest letters reach most of the way to the box's edges.
  EXPECT_GT(top, 0.8f * font.ascent(1.0f));
  EXPECT_LT(bottom, -0.6f * font.descent(1.0f));
  EXPECT_FLOAT_EQ(font.ascent(48), 2.0f * font.ascent(24));
  EXPECT_GE(font.lineHeight(24), font.ascent(24) + font.descent(24));
  EXPECT_GT(font.advance("W", 24), font.advance("i", 24));  // proportional, not a fixed width
}

TEST(Font, AdvanceAddsUpAndScalesWithSize) {
  const Font& font = dejaVu();
  // Holds only while a text's width is the plain sum of its glyphs' advances; kerning between the
  // space and the '1' would break it.
  EXPECT_FLOAT_EQ(font.advance("Level 12", 24), font.advance("Level ", 24) + font.advance("12", 24));
  EXPECT_NEAR(font.advance("Level 12", 48), 2.0f * font.advance("Level 12", 24), 1e-3f);
  EXPECT_EQ(font.advance("", 24), 0.0f);
  // Latin-1 letters have their own glyphs; a missing character shows as '?'.
  EXPECT_NE(font.glyph(U'é').codepoint, U'?');
  EXPECT_EQ(font.glyph(U'\u4E2D').codepoint, U'?');
  // Three bytes but one character: the text is decoded before the fallback, so it is as wide as
  // one '?', not three.
  EXPECT_FLOAT_EQ(font.advance("\xE4\xB8\xAD", 24), font.advance("?", 24));
}

TEST(Font, WithoutAFileTheMetricsStillLayOut) {
  // A default-constructed font has no file behind it, yet must give widths and heights above zero
  // so that a layout does not collapse.
  const Font rough;
  EXPECT_FALSE(rough.loaded());
  EXPECT_GT(rough.advance("Play", 28), 0.0f);
  EXPECT_GT(rough.ascent(28), 0.0f);
}

struct Utf8Case {
  const char* name;
  std::string_view bytes;
  std::vector<char32_t> expected;
};

class Utf8Decoding : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, NeverReadsPastTheEnd) {
  const Utf8Case& c = GetParam();
  std::vector<char32_t> got;
  // nextCodepoint moves pos itself, so it must consume at least one byte even on bad input, or
  // this loop would not end.
  for (size_t pos = 0; pos < c.bytes.size();) got.push_back(nextCodepoint(c.bytes, pos));
  EXPECT_EQ(got, c.expected);
}

// A bad sequence gives U+FFFD for its first byte only, and decoding resumes at the next byte. So
// the two bytes of the cut-off euro sign give two marks, and the '(' after a lone lead byte
// survives.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8Decoding,
                         ::testing::Values(Utf8Case{"ascii", "Ok", {U'O', U'k'}},
                                           Utf8Case{"twoBytes", "\xC3\xA9", {U'é'}},
                                           Utf8Case{"euro", "\xE2\x82\xAC", {U'€'}},
                                           Utf8Case{"cutShort", "a\xE2\x82", {U'a', 0xFFFD, 0xFFFD}},
                                           Utf8Case{"strayContinuation", "\x80z", {0xFFFD, U'z'}},
                                           Utf8Case{"badContinuation", "\xC3(", {0xFFFD, U'('}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Draw2DList, TextItemsCarryTheirBoxAndWords) {
  Draw2DList list(dejaVu());
  list.text("Best time 02:41", 100, 200, 24, {1, 1, 1, 1});
  ASSERT_EQ(list.items().size(), 1u);
  const Draw2DItem& item = list.items()[0];
  EXPECT_EQ(list.textOf(item), "Best time 02:41");
  EXPECT_FLOAT_EQ(item.rect.x, 100);
  // The y given to text() is the baseline: the box starts a descent below 200 and ends an ascent
  // above it.
  EXPECT_FLOAT_EQ(item.rect.y, 200 - dejaVu().descent(24));
  EXPECT_FLOAT_EQ(item.rect.w, dejaVu().advance("Best time 02:41", 24));
  EXPECT_FLOAT_EQ(item.rect.top(), 200 + dejaVu().ascent(24));
  // Part of the text is enough for a match, and the result points at the stored item itself.
  EXPECT_EQ(list.findText("02:41"), &item);
  EXPECT_EQ(list.findText("03:00"), nullptr);
}

TEST(Draw2DList, ClipsNestAndUnwind) {
  Draw2DList list(dejaVu());
  list.setScreen(1280, 720);
  list.rect({0, 0, 10, 10}, {});
  list.pushClip({100, 100, 400, 300});
  // Spans x 300 to 700 and y 0 to 250. Cut by the first clip, x 100 to 500 and y 100 to 400, it
  // leaves x 300 to 500 and y 100 to 250, which is the 200 × 150 expected below.
  list.pushClip({300, 0, 400, 250});
  list.rect({0, 0, 10, 10}, {});
  list.popClip();
  list.rect({0, 0, 10, 10}, {});
  list.popClip();
  list.popClip();  // one too many is ignored
  list.rect({0, 0, 10, 10}, {});
  const auto& items = list.items();
  // Each item keeps the clip that was in force when it was added; later pops do not change it.
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].clip, (Rect2{0, 0, 1280, 720}));
  EXPECT_EQ(items[1].clip, (Rect2{300, 100, 200, 150}));
  EXPECT_EQ(items[2].clip, (Rect2{100, 100, 400, 300}));
  EXPECT_EQ(items[3].clip, (Rect2{0, 0, 1280, 720}));
}

TEST(Draw2DList, CornerRadiusStaysWithinHalfTheShortSide) {
  Draw2DList list(dejaVu());
  list.rect({0, 0, 200, 40}, {}, 50);
  list.rect({0, 0, 200, 40}, {}, -5);
  // Half of the short side, 40, caps the 50 at 20, and the negative radius becomes 0.
  EXPECT_FLOAT_EQ(list.items()[0].cornerRadius, 20);
  EXPECT_FLOAT_EQ(list.items()[1].cornerRadius, 0);
}

TEST(Draw2DList, ClearKeepsNothingButTheScreen) {
  Draw2DList list(dejaVu());
  list.setScreen(640, 360);
  list.pushClip({0, 0, 10, 10});
  list.text("x", 0, 0, 20, {});
  // Called with a clip still pushed: the clip must go too, or the next rectangle would be cut to
  // 10 × 10.
  list.clear();
  EXPECT_TRUE(list.items().empty());
  list.rect({0, 0, 1, 1}, {});
  EXPECT_EQ(list.items()[0].clip, (Rect2{0, 0, 640, 360}));
}

}  // namespace
}  // namespace mz::platform
