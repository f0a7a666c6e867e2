/*
 * Checks where layout puts elements on the screen and how the canvas scales with the window.
 * Coordinates start at the bottom left with y going up, and a scale of 1 belongs to 1280 x 720.
 * Elements are placed by anchor, offset and size, laid out, and compared with rectangles worked
 * out by hand. Some tests also compare the rectangle computed on demand with the stored one, as
 * both must agree.
 */
#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "ui_fixture.h"

namespace mz::platform {
namespace {

using testing::UiTest;

// Compares with a tolerance of 0.01 because scaling works in floats; the text names the failing
// case.
void expectRect(const Rect2& actual, const Rect2& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
  EXPECT_NEAR(actual.w, expected.w, 0.01f) << what;
  EXPECT_NEAR(actual.h, expected.h, 0.01f) << what;
}

struct AnchorCase {
  const char* name;
  // Offset and size are in reference units, and the anchor is also the element's own fixed point.
  // Top right with offset -20 and size 100 x 64 starts at 1280 - 20 - 100 = 1160 and 720 - 20 - 64
  // = 636. For a stretched element the size is added to the parent's: 1280 - 40 = 1240.
  ui::Place place;
  Rect2 at720;
  Rect2 at1080;
};

// The reference layout scales by 1.5 from 1280 x 720 to 1920 x 1080, edges stay at the edges.
const AnchorCase kAnchorCases[] = {
    {"centred", {ui::Anchor::Center, {0, 0}, {200, 100}}, {540, 310, 200, 100}, {810, 465, 300, 150}},
    {"centred, offset up-right",
     {ui::Anchor::Center, {100, 50}, {200, 100}},
     {640, 360, 200, 100},
     {960, 540, 300, 150}},
    {"top right with margin",
     {ui::Anchor::TopRight, {-20, -20}, {100, 64}},
     {1160, 636, 100, 64},
     {1740, 954, 150, 96}},
    {"bottom left", {ui::Anchor::BottomLeft, {10, 10}, {64, 64}}, {10, 10, 64, 64}, {15, 15, 96, 96}},
    {"top edge", {ui::Anchor::Top, {0, -10}, {300, 60}}, {490, 650, 300, 60}, {735, 975, 450, 90}},
    {"stretched with margin", {ui::Anchor::Stretch, {0, 0}, {-40, -40}}, {20, 20, 1240, 680}, {30, 30, 1860, 1020}},
};

TEST(UiLayoutTest, AnchoredElementsAt720pAnd1080p) {
  for (const glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(1920, 1080)}) {
    World world;
    UiSystem ui(world);
    ui.setScreenSize(screen);
    SceneObject& canvas = ui::canvas(world, "Canvas");
    for (const AnchorCase& c : kAnchorCases) {
      // Elements of earlier cases stay on the canvas. That does no harm, since each is placed
      // against the canvas and not against its siblings.
      SceneObject& element = ui::element(canvas, c.name, c.place);
      ui.layout();
      const Rect2& expected = screen.x == 1280 ? c.at720 : c.at1080;
      expectRect(element.getComponent<UiRect>()->screenRect(), expected,
                 std::string(c.name) + " at " + std::to_string(int(screen.x)));
      expectRect(screenRectOf(element), expected, std::string(c.name) + " computed on demand");
    }
  }
}

class NestedLayoutTest : public UiTest {
 protected:
  SceneObject& card = ui::card(canvas, "Card", {ui::Anchor::Center, {0, 0}, {400, 300}});
  SceneObject& corner = ui::element(card, "Corner", {ui::Anchor::TopLeft, {16, -16}, {100, 50}});
};

TEST_F(NestedLayoutTest, ChildIsPlacedInItsParentsRectangle) {
  ui.layout();
  // The card covers x 440 to 840 and y 210 to 510. The corner starts at 440 + 16 = 456, and its
  // bottom is 510 - 16 - 50 = 444.
  expectRect(corner.getComponent<UiRect>()->screenRect(), {456, 444, 100, 50}, "corner of the card");
}

TEST_F(NestedLayoutTest, ScaleShrinksAboutThePivotAndCarriesToChildren) {
  card.setLocalScale({0.5f, 0.5f, 1.0f});
  ui.layout();
  // Half size about the centre gives 640 - 100 = 540 and 360 - 75 = 285. The child's margin
  // shrinks too: 540 + 8 = 548, and 435 - 8 - 25 = 402.
  expectRect(card.getComponent<UiRect>()->screenRect(), {540, 285, 200, 150}, "card at half size");
  expectRect(corner.getComponent<UiRect>()->screenRect(), {548, 402, 50, 25}, "its corner");
  expectRect(screenRectOf(corner), {548, 402, 50, 25}, "its corner computed on demand");
}

TEST_F(NestedLayoutTest, AnchoredPositionIsTheLocalPosition) {
  // Replaces the offset given at creation, so 440 + 30 = 470 and 210 - 20 = 190.
  card.setLocalPosition({30.0f, -20.0f, 0.0f});  // what a slide animation moves
  ui.layout();
  expectRect(card.getComponent<UiRect>()->screenRect(), {470, 190, 400, 300}, "moved card");
}

// The scale is the smaller of width / 1280 and height / 720, so the reference area fits both ways.
// For 2560 x 1080 that is the smaller of 2 and 1.5.
TEST(CanvasTest, ScaleKeepsTheReferenceAreaInsideAnyWindow) {
  const Canvas canvas;
  EXPECT_FLOAT_EQ(canvas.scaleFor({1280, 720}), 1.0f);
  EXPECT_FLOAT_EQ(canvas.scaleFor({1920, 1080}), 1.5f);
  EXPECT_FLOAT_EQ(canvas.scaleFor({2560, 1080}), 1.5f);  // a wide phone: more room across
  EXPECT_FLOAT_EQ(canvas.scaleFor({1280, 1024}), 1.0f);  // a squarer window: more room up and down
  // An empty window falls back to 1 instead of a scale of zero.
  EXPECT_FLOAT_EQ(canvas.scaleFor({0, 0}), 1.0f);
}

}  // namespace
}  // namespace mz::platform
