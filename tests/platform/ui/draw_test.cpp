/*
 * Checks the list of 2D items that drawing the UI produces, and with it the clipping of clicks and
 * the memory use of a frame. A test builds a small tree on the canvas, draws it into the fixture's
 * list, then looks items up by colour or text, or walks them in order. Drawing adds to that list,
 * so a test that draws several frames clears it in between.
 */
#include <gtest/gtest.h>

#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "support/counting_allocator.h"
#include "ui_fixture.h"

namespace mz::platform {
namespace {

using testing::UiTest;

class UiDrawTest : public UiTest {
 protected:
  // Compares red and green and leaves out alpha, since opacity changes that. Returns the first
  // match or null; the pointer refers into the drawn list, so use it before that list is cleared
  // or drawn into again.
  const Draw2DItem* drawnRect(Color color) {
    for (const Draw2DItem& item : drawn.items()) {
      if (item.kind == Draw2DItem::Kind::Rect && item.color.r == color.r && item.color.g == color.g) return &item;
    }
    return nullptr;
  }
};

TEST_F(UiDrawTest, OpacityMultipliesDownTheTree) {
  canvas.setOpacity(0.5f);
  SceneObject& panel = ui::panel(canvas, "Panel");
  panel.setOpacity(0.5f);
  SceneObject& card = ui::card(panel, "Card", {ui::Anchor::Center, {0, 0}, {200, 200}}, {0.2f, 0.3f, 0.4f, 0.8f});
  ui::text(card, "Label", "Hi", {});
  ui.draw(drawn, font);
  const Draw2DItem* rect = drawnRect({0.2f, 0.3f, 0.4f, 1});
  ASSERT_NE(rect, nullptr);
  // Canvas 0.5 times panel 0.5 gives 0.25, which scales the card's own 0.8 to 0.2. The label sits
  // below the same two and ends at 0.25.
  EXPECT_FLOAT_EQ(rect->color.a, 0.8f * 0.25f);
  const Draw2DItem* label = drawn.findText("Hi");
  ASSERT_NE(label, nullptr);
  EXPECT_FLOAT_EQ(label->color.a, 0.25f);
}

TEST_F(UiDrawTest, DrawsParentsBeforeChildrenAndSiblingsInOrder) {
  SceneObject& a = ui::text(canvas, "A", "first", {});
  ui::text(a, "B", "second", {});
  ui::text(canvas, "C", "third", {});
  ui.draw(drawn, font);
  std::string order;
  // Joins every item, so an unexpected extra one would also spoil the string. B hangs under A and
  // therefore comes before A's sibling C.
  for (const Draw2DItem& item : drawn.items()) order += std::string(drawn.textOf(item)) + " ";
  EXPECT_EQ(order, "first second third ");
}

TEST_F(UiDrawTest, ButtonLookTintsItsImage) {
  SceneObject& b = ui::button(canvas, "Play", "Play", ui::ButtonStyle::Play, {ui::Anchor::Center, {0, 0}, {200, 80}});
  UiButton& button = *b.getComponent<UiButton>();
  button.setInteractable(false);
  ui.draw(drawn, font);
  // The drawn colour is the style's green multiplied by the look of the current state, so the
  // disabled look has to be part of the search colour.
  const Draw2DItem* rect = drawnRect(multiply(ui::kPlayGreen, button.looks.disabled));
  ASSERT_NE(rect, nullptr);
  EXPECT_FLOAT_EQ(rect->color.a, button.looks.disabled.a);
}

TEST_F(UiDrawTest, ClippingParentCutsChildrenAndTheirHits) {
  SceneObject& view = ui::element(canvas, "View", {ui::Anchor::BottomLeft, {0, 0}, {200, 200}});
  // The view covers 200 by 200 and the button 400 by 100 from the same corner. A click at x 300 is
  // inside the button but outside the view, while x 100 is inside both.
  view.getComponent<UiRect>()->clipsChildren = true;
  // Half of this button sticks out of the view.
  valueButton(view, "Wide", {ui::Anchor::BottomLeft, {0, 0}, {400, 100}}, 1);
  ui.draw(drawn, font);
  ASSERT_FALSE(drawn.items().empty());
  for (const Draw2DItem& item : drawn.items()) EXPECT_EQ(item.clip, (Rect2{0, 0, 200, 200}));
  click({300, 50});
  EXPECT_TRUE(recorder.calls.empty()) << "the cut-off part takes no click";
  click({100, 50});
  EXPECT_EQ(recorder.calls, std::vector<float>{1});
}

TEST_F(UiDrawTest, SteadyFrameDoesNotAllocate) {
  SceneObject& card = ui::card(canvas, "Card", {ui::Anchor::Center, {0, 0}, {600, 500}});
  ui::title(card, "Title", "Settings");
  ui::sliderRow(card, "Volume", "Music volume", 0, 1, 0.75f, false, {ui::Anchor::Center, {0, 0}, {}});
  ui::button(card, "Ok", "OK", ui::ButtonStyle::Play, {ui::Anchor::Bottom, {0, 24}, {200, 80}}, Icon::Check);
  ui::text(card, "Body", "A line of body text that wraps over a few lines", {ui::Anchor::Top, {0, -100}, {500, 100}});
  ui.draw(drawn, font);
  drawn.clear();
  ui.draw(drawn, font);  // the second frame sizes the lists for good
  drawn.clear();
  // Read after two warm-up frames, when the lists have grown to the size this tree needs. The test
  // relies on clear keeping that memory; giving it back would make the measured frame allocate
  // again.
  const long before = mz::testing::allocationsSoFar();
  ui.draw(drawn, font);
  // Included in the measured part so that finding the element under a moving pointer must not
  // allocate either.
  ui.pointerMove(kMousePointerId, {640, 360});
  EXPECT_EQ(mz::testing::allocationsSoFar() - before, 0);
}

}  // namespace
}  // namespace mz::platform
