/*
 * Checks how text is broken into lines, sized and drawn. The TextLayoutTest cases call breakLines
 * and fitPixelSize directly with a default Font and compare the returned byte ranges and widths.
 * The UiTextTest cases set a UiText inside a canvas, draw it into a Draw2DList and inspect the
 * resulting text items. Expected numbers follow from the built-in metrics of 0.55 em per
 * character, so a change to those metrics invalidates most of the widths here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "platform/ui/text_layout.h"
#include "platform/ui/ui_text.h"
#include "ui_fixture.h"

namespace mz::platform {
namespace {

using testing::UiTest;

struct WrapCase {
  const char* name;
  const char* text;
  float width;  // at 20 px every character of the built-in metrics is 11 px wide
  std::vector<std::string> lines;
};

// Widths turn into character counts by dividing by 11: 100 px holds nine characters. Filling
// greedily would give "one two" and "three", but "two three" is 99 px, so "two" moves down to join
// the last word. At 90 px "three four" would need 110 px, so "four" has to stay alone.
const WrapCase kWrapCases[] = {
    {"breaks at spaces, a lone last word taking the word before it", "one two three", 100, {"one", "two three"}},
    {"a lone last word stays when the word before it does not fit beside it",
     "one two three four",
     90,
     {"one two", "three", "four"}},
    {"lines are as even as their count allows", "aa bb cc dd ee", 130, {"aa bb cc", "dd ee"}},
    {"each paragraph is balanced on its own",
     "one two three\naa bb cc dd ee",
     150,
     {"one two three", "aa bb cc", "dd ee"}},
    {"a word wider than the line breaks between characters", "abcdefghijkl", 50, {"abcd", "efgh", "ijkl"}},
    {"evening the lines never splits a word the width keeps whole", "abcdefgh shop", 100, {"abcdefgh", "shop"}},
    {"spaces at a break are dropped", "aaaa    bbbb", 50, {"aaaa", "bbbb"}},
    {"newlines always break, empty lines kept", "a\n\nb", 100, {"a", "", "b"}},
    {"without a width only newlines break", "one two three", 0, {"one two three"}},
    {"characters are code points, not bytes",
     "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
     30,
     {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
};

TEST(TextLayoutTest, WrapsWithinAWidth) {
  const Font font;
  std::vector<TextLine> lines;
  for (const WrapCase& c : kWrapCases) {
    // The same vector passes through all the cases, so breakLines has to replace its contents
    // rather than append to them.
    breakLines(c.text, font, 20, c.width, lines);
    std::vector<std::string> got;
    for (const TextLine& l : lines) {
      // begin and end are byte offsets into the source text, with end exclusive. That is why the
      // two-byte characters of the last case can be cut out with substr.
      got.emplace_back(std::string_view(c.text).substr(l.begin, l.end - l.begin));
      // A width of 0 means no limit, so there is nothing to compare the line width with.
      if (c.width > 0) {
        EXPECT_LE(l.width, c.width) << c.name;
      }
    }
    EXPECT_EQ(got, c.lines) << c.name;
  }
}

// For example, 320 px holds 29 characters, so filling greedily puts "Finish it to open the next"
// (286 px) on the first line and leaves "level." alone on the second.
struct OrphanCase {
  const char* text;
  float width;
  size_t lineCount;  // as many as filling each line to the width takes
};

// Interface sentences at widths that leave one word over when each line is filled to the width.
const OrphanCase kOrphanCases[] = {
    {"Sign in to keep your progress in the cloud and to compare your times.", 700, 2},
    {"Finish it to open the next level.", 320, 2},
    {"Energy refills by itself: +10 every 30 minutes.", 460, 2},
    {"Reach the glowing exit in the far corner of the maze.", 200, 4},
    {"Every maze is new each time you play it.", 400, 2},
};

int wordCount(std::string_view line) {
  int words = 0;
  // A word is counted at its first character, meaning a non-space at the start or right after a
  // space, so runs of spaces add nothing.
  for (size_t at = 0; at < line.size(); ++at) words += line[at] != ' ' && (at == 0 || line[at - 1] == ' ');
  return words;
}

TEST(TextLayoutTest, NoLastWordStandsAloneWhereItsNeighbourFitsBesideIt) {
  const Font font;
  std::vector<TextLine> lines;
  for (const OrphanCase& c : kOrphanCases) {
    SCOPED_TRACE(c.text);
    const std::string_view text(c.text);
    breakLines(text, font, 20, c.width, lines);
    // This must be fatal, because lines.back() below needs a non-empty vector.
    ASSERT_EQ(lines.size(), c.lineCount) << "balancing never adds a line";
    for (const TextLine& l : lines) EXPECT_LE(l.width, c.width);
    const std::string_view last = text.substr(lines.back().begin, lines.back().end - lines.back().begin);
    EXPECT_GE(wordCount(last), 2) << "last line: " << last;
    float widest = 0.0f;
    // Starting from the full width is safe for a minimum because the loop above expects no line to
    // be wider than that.
    float narrowest = c.width;
    for (const TextLine& l : lines) {
      widest = std::max(widest, l.width);
      narrowest = std::min(narrowest, l.width);
    }
    // The longest and shortest line may differ by at most half the available width, for example
    // 160 px at a width of 320.
    EXPECT_LE(widest - narrowest, c.width * 0.5f) << "the lines are even";
  }
}

TEST(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
  const Font font;
  std::vector<TextLine> lines;
  // Ten characters in 100 px on one line: 0.55 em each allows at most 18 px.
  EXPECT_FLOAT_EQ(fitPixelSize("aaaaaaaaaa", font, 40, 10, 100, 100, false, lines), 18.0f);
  // The lines left in the vector belong to the chosen size: at 18 px the text is 99 px wide, while
  // 19 px would need 104.5.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_LE(lines[0].width, 100.0f);
  // With wrapping the height decides.
  const float px = fitPixelSize("one two three four five", font, 40, 10, 100, 60, true, lines);
  EXPECT_LE(static_cast<float>(lines.size()) * font.lineHeight(px), 60.0f);
  // With the minimum and maximum both set to px + 1 no other size can be chosen, so lines holds
  // the wrapping one pixel above the result, and its height must overflow the 60 px.
  fitPixelSize("one two three four five", font, px + 1, px + 1, 100, 60, true, lines);
  EXPECT_GT(static_cast<float>(lines.size()) * font.lineHeight(px + 1), 60.0f) << "one pixel larger would not fit";
}

TEST(TextLayoutTest, BestFitShrinksAWordRatherThanSplitsIt) {
  const Font font;
  std::vector<TextLine> lines;
  // At 40 px the height holds the word split over lines, but "abcdefgh" (8 × 0.55 em) is whole in
  // 100 px only up to 22 px.
  const float px = fitPixelSize("abcdefgh shop", font, 40, 10, 100, 200, true, lines);
  // At 22 px the eight characters take 96.8 px; at 23 px they would take 101.2 and no longer fit
  // in 100.
  EXPECT_FLOAT_EQ(px, 22.0f);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].end, 8u) << "the first line ends with the whole word";
}

class UiTextTest : public UiTest {
 protected:
  // The box covers 100 to 300 horizontally and 100 to 200 vertically on the 1280 by 720 screen.
  // The canvas comes from the UiScene base, which is constructed before these members, and text is
  // taken from box, so the two declarations must keep this order.
  SceneObject& box = ui::text(canvas, "Box", "", {ui::Anchor::BottomLeft, {100, 100}, {200, 100}}, 20);
  UiText& text = *box.getComponent<UiText>();
  // Redraws the interface and returns pointers into the items of drawn. The next call clears that
  // list, so earlier results must not be used after it.
  std::vector<const Draw2DItem*> drawTexts() {
    drawn.clear();
    ui.draw(drawn, font);
    std::vector<const Draw2DItem*> out;
    for (const Draw2DItem& item : drawn.items()) {
      if (item.kind == Draw2DItem::Kind::Text) out.push_back(&item);
    }
    return out;
  }
};

TEST_F(UiTextTest, AlignsInItsRect) {
  text.setText("ab");  // 22 px wide
  // The part of the line height that the glyphs do not fill is split evenly above and below them,
  // which is where (lh - glyph) / 2 comes from. Horizontally, centring gives 100 + (200 - 22) / 2
  // = 189 and right alignment gives 300 - 22 = 278.
  const float lh = font.lineHeight(20), glyph = font.ascent(20) + font.descent(20);
  struct Case {
    HAlign h;
    VAlign v;
    float x;
    float bottom;
  };
  const Case cases[] = {
      {HAlign::Left, VAlign::Top, 100, 200 - (lh - glyph) / 2 - glyph},
      {HAlign::Center, VAlign::Middle, 189, 150 - glyph / 2},
      {HAlign::Right, VAlign::Bottom, 278, 100 + (lh - glyph) / 2},
  };
  for (const Case& c : cases) {
    text.hAlign = c.h;
    text.vAlign = c.v;
    const auto items = drawTexts();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0]->rect.x, c.x, 0.01f);
    EXPECT_NEAR(items[0]->rect.y, c.bottom, 0.01f);
  }
}

TEST_F(UiTextTest, WrapsToItsWidthAtEveryWindowSize) {
  text.setText("one two three four five six");
  box.getComponent<UiRect>()->size = {100, 100};
  for (const glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(1920, 1080)}) {
    ui.setScreenSize(screen);
    const auto items = drawTexts();
    std::vector<std::string> lines;
    for (const Draw2DItem* item : items) {
      lines.emplace_back(drawn.textOf(*item));
      EXPECT_LE(item->rect.right(), box.getComponent<UiRect>()->screenRect().right() + 0.01f);
    }
    // Nine characters fit in the 100 px box, so "four five" would fit but strand "six"; the
    // balanced result moves "five" down. The breaks must be the same at both screen sizes.
    EXPECT_EQ(lines, (std::vector<std::string>{"one two", "three", "four", "five six"})) << screen.x;
  }
}

TEST_F(UiTextTest, BestFitKeepsTextInsideItsRect) {
  text.setText("Congratulations, a new best time!");
  text.bestFit = true;
  text.pixelSize = 48;
  for (const Draw2DItem* item : drawTexts()) {
    const Rect2& r = box.getComponent<UiRect>()->screenRect();
    EXPECT_GE(item->rect.x, r.x - 0.01f);
    EXPECT_LE(item->rect.right(), r.right() + 0.01f);
    EXPECT_GE(item->rect.y, r.y - 0.01f);
    EXPECT_LE(item->rect.top(), r.top() + 0.01f);
    // At 48 px "Congratulations," alone would be about 422 px wide in a 200 px box, so the size
    // has to shrink.
    EXPECT_LT(item->pixelSize, 48.0f);
  }
}

}  // namespace
}  // namespace mz::platform
