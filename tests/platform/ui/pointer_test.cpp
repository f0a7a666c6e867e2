/*
 * Checks which element receives a pointer press, which one gets the moves and the release that
 * follow, and when that counts as a click. Buttons record their own number when clicked, so the
 * recorder shows who was hit and that nobody else was. Controls that handle raw pointer events are
 * played by a small component that logs what it receives. The element hit by the press matters
 * until the release: a button clicks if the release is over it as well, while a handler keeps its
 * pointer wherever it goes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "ui_fixture.h"

namespace mz::platform {
namespace {

using testing::UiTest;

// Records the events a game control (a joystick, a touch field) receives.
class PointerLog : public ComponentOf<PointerLog>, public PointerHandler {
 public:
  static constexpr std::string_view kTypeName = "PointerLog";
  struct Event {
    // 'd' for down, 'm' for a drag, 'u' for up.
    char kind;
    int pointerId;
    glm::vec2 position;
  };
  void onPointerDown(const PointerEvent& e) override { events.push_back({'d', e.pointerId, e.position}); }
  void onPointerDrag(const PointerEvent& e) override { events.push_back({'m', e.pointerId, e.position}); }
  void onPointerUp(const PointerEvent& e) override { events.push_back({'u', e.pointerId, e.position}); }
  // In order of arrival, so the kinds read in sequence spell the whole gesture.
  std::vector<Event> events;
};

class PointerRoutingTest : public UiTest {
 protected:
  // Covers x 490 to 790 and y 300 to 420, with the middle of the screen at its centre.
  SceneObject& back = valueButton(canvas, "Back", {ui::Anchor::Center, {0, 0}, {300, 120}}, 1);
  const glm::vec2 middle{640, 360};
};

TEST_F(PointerRoutingTest, ButtonClicksThroughItsBoundAction) {
  int listened = 0;
  // A listener next to the recorder's binding: one click must run both, once each.
  back.getComponent<UiButton>()->clicked.connect([&] { ++listened; });
  click(middle);
  EXPECT_EQ(recorder.calls, std::vector<float>{1});
  EXPECT_EQ(listened, 1);
}

TEST(PointerHitTest, TopMostShownElementTakesThePointer) {
  using testing::UiScene;
  // Covers x 590 to 690 and y 310 to 410, so it lies fully over Back and both contain the clicked
  // point.
  const ui::Place small{ui::Anchor::Center, {0, 0}, {100, 100}};
  struct Case {
    const char* name;
    // Changes a scene that already holds Back with value 1. The expected number is that of the one
    // button that should click.
    std::function<void(UiScene&, SceneObject& back)> build;
    float expected;
  };
  // Later siblings and children draw on top; a canvas with a higher sort order is above all.
  const Case cases[] = {
      {"later sibling", [&](UiScene& s, SceneObject&) { s.valueButton(s.canvas, "Front", small, 2); }, 2},
      {"child", [&](UiScene& s, SceneObject& back) { s.valueButton(back, "Child", small, 3); }, 3},
      {"earlier sibling is beneath",
       [&](UiScene& s, SceneObject& back) {
         s.valueButton(s.canvas, "Under", small, 4);
         // Taking Back off the canvas and adding it again makes it the last child, which turns the
         // button just made into the earlier sibling.
         back.setParent(nullptr);
         back.setParent(&s.canvas);  // now after "Under"
       },
       1},
      {"higher canvas made earlier",
       [&](UiScene& s, SceneObject& back) {
         // Raises the canvas that was made first and moves Back to a newer one of order 0. Overlay
         // can then win by sort order alone, since creation order speaks for Back.
         s.canvas.getComponent<Canvas>()->sortOrder = 1;
         back.setParent(&ui::canvas(s.world, "Later", 0));
         s.valueButton(s.canvas, "Overlay", small, 5);
       },
       5},
      {"lower canvas made later",
       [&](UiScene& s, SceneObject&) { s.valueButton(ui::canvas(s.world, "Low", -1), "LowButton", small, 6); }, 1},
      {"hidden element on top",
       [&](UiScene& s, SceneObject&) { s.valueButton(s.canvas, "Front", small, 2).setActive(false); }, 1},
  };
  for (const Case& c : cases) {
    // A new scene for each case, so buttons, canvases and recorded calls do not carry over.
    UiScene scene;
    SceneObject& back = scene.valueButton(scene.canvas, "Back", {ui::Anchor::Center, {0, 0}, {300, 120}}, 1);
    c.build(scene, back);
    scene.click({640, 360});
    // Compares the whole list, so a click that also reached a button beneath would fail.
    EXPECT_EQ(scene.recorder.calls, std::vector<float>{c.expected}) << c.name;
  }
}

TEST_F(PointerRoutingTest, HiddenPanelNeitherDrawsNorTakesThePointer) {
  SceneObject& panel = ui::panel(canvas, "Panel", true);  // dims and blocks what lies behind
  valueButton(panel, "PanelButton", {ui::Anchor::BottomLeft, {0, 0}, {100, 100}}, 2);
  click(middle);
  EXPECT_TRUE(recorder.calls.empty()) << "the shown panel's scrim blocks the button behind it";

  panel.setActive(false);
  ui.draw(drawn, font);
  for (const Draw2DItem& item : drawn.items()) {
    // A translucent rectangle is taken to be the scrim; what remains visible is expected to be
    // more opaque than 0.9.
    EXPECT_FALSE(item.kind == Draw2DItem::Kind::Rect && item.color.a < 0.9f) << "the hidden scrim was drawn";
    EXPECT_NE(drawn.textOf(item), "PanelButton");
  }
  // Clicks where the hidden panel's button was, then on Back. The single recorded 1 shows that the
  // first click hit nothing and the second was no longer blocked.
  click({50, 50});
  click(middle);
  EXPECT_EQ(recorder.calls, std::vector<float>{1}) << "only the button behind the hidden panel clicks";
}

TEST_F(PointerRoutingTest, NonInteractableButtonTakesNoClickAndBlocksWhatIsBeneath) {
  SceneObject& front = valueButton(canvas, "Front", {ui::Anchor::Center, {0, 0}, {100, 100}}, 2);
  front.getComponent<UiButton>()->setInteractable(false);
  click(middle);
  // Empty means two things: the disabled button did not click, and the press did not fall through
  // to Back, which would have recorded 1.
  EXPECT_TRUE(recorder.calls.empty());
  front.getComponent<UiButton>()->setInteractable(true);
  click(middle);
  EXPECT_EQ(recorder.calls, std::vector<float>{2});
}

TEST_F(PointerRoutingTest, ElementThatIsNoRaycastTargetLetsThePointerThrough) {
  // Made last and stretched over the whole canvas, it lies above Back and would otherwise catch
  // the click.
  SceneObject& glass = ui::image(canvas, "Glass", {ui::Anchor::Stretch, {0, 0}, {0, 0}}, {1, 1, 1, 0.2f});
  glass.getComponent<UiImage>()->raycastTarget = false;
  click(middle);
  EXPECT_EQ(recorder.calls, std::vector<float>{1});
}

TEST_F(PointerRoutingTest, ReleaseDecidesTheClick) {
  struct Case {
    const char* name;
    // Positions after the press in the middle. The last one is also where the pointer is released,
    // so the list must not be empty.
    std::vector<glm::vec2> moves;
    bool clicks;
  };
  const Case cases[] = {
      {"stays on the button", {{650, 370}}, true},
      {"moves off and releases there", {{1000, 100}}, false},
      {"moves off and comes back", {{1000, 100}, {630, 350}}, true},
  };
  for (const Case& c : cases) {
    // The cases share one button and recorder, so earlier clicks are dropped first.
    recorder.calls.clear();
    ui.pointerDown(kMousePointerId, middle);
    for (glm::vec2 at : c.moves) ui.pointerMove(kMousePointerId, at);
    ui.pointerUp(kMousePointerId, c.moves.back());
    EXPECT_EQ(recorder.calls.size(), c.clicks ? 1u : 0u) << c.name;
  }
}

TEST_F(PointerRoutingTest, ReleaseOverAnotherButtonClicksNeither) {
  valueButton(canvas, "Other", {ui::Anchor::BottomLeft, {0, 0}, {100, 100}}, 2);
  ui.pointerDown(kMousePointerId, middle);
  // The release lands inside the other button, which covers 0 to 100 both ways. It was not
  // pressed, so it does not click, and Back was left before the release.
  ui.pointerUp(kMousePointerId, {50, 50});
  EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(PointerRoutingTest, ButtonHiddenBeforeTheReleaseDoesNotClick) {
  ui.pointerDown(kMousePointerId, middle);
  // Hidden while it holds the press. The release comes at the same spot, so hiding is the one
  // reason left for no click.
  back.setActive(false);
  ui.pointerUp(kMousePointerId, middle);
  // Shown again before its tint is read: the press must have been forgotten, or the button would
  // come back looking pressed.
  back.setActive(true);
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_EQ(back.getComponent<UiImage>()->tint(), back.getComponent<UiButton>()->looks.normal)
      << "no pressed look left behind";
}

class PointerHandlerTest : public UiTest {
 protected:
  PointerLog& makeArea(const std::string& name, ui::Place place) {
    // The image is fully clear but still gives the area something for the pointer to hit.
    SceneObject& area = ui::image(canvas, name, place, ui::kClear);
    return area.addComponent<PointerLog>();
  }
  // Covers x 0 to 400; the right area covers x 880 to 1280, so a wide gap belongs to neither.
  PointerLog& left = makeArea("Left", {ui::Anchor::BottomLeft, {0, 0}, {400, 400}});
  PointerLog& right = makeArea("Right", {ui::Anchor::BottomRight, {0, 0}, {400, 400}});
};

TEST_F(PointerHandlerTest, PressingHandlerGetsDragAndUpWithThePointerId) {
  ui.pointerDown(3, {100, 100});
  ui.pointerMove(3, {700, 300});  // far outside the area: still its drag
  ui.pointerUp(3, {1200, 100});   // over the other area: still its release
  ASSERT_EQ(left.events.size(), 3u);
  EXPECT_EQ(left.events[0].kind, 'd');
  EXPECT_EQ(left.events[1].kind, 'm');
  EXPECT_EQ(left.events[2].kind, 'u');
  for (const auto& e : left.events) EXPECT_EQ(e.pointerId, 3);
  // The handler gets the real position, not one clamped to its area.
  EXPECT_EQ(left.events[1].position, glm::vec2(700, 300));
  EXPECT_TRUE(right.events.empty());
}

TEST_F(PointerHandlerTest, TwoTouchesAtOnceReachTheirOwnHandlers) {
  // The calls of the two pointers are interleaved on purpose: mixing up their targets would put a
  // wrong id or kind into a log. Pointer 1 moves once more after pointer 0 is released, so ending
  // one press must leave the other alone.
  ui.pointerDown(0, {100, 100});
  ui.pointerDown(1, {1200, 100});
  ui.pointerMove(1, {1150, 150});
  ui.pointerMove(0, {120, 110});
  ui.pointerUp(0, {120, 110});
  ui.pointerMove(1, {1100, 200});
  ui.pointerUp(1, {1100, 200});
  std::string leftKinds, rightKinds;
  for (const auto& e : left.events) {
    leftKinds += e.kind;
    EXPECT_EQ(e.pointerId, 0);
  }
  for (const auto& e : right.events) {
    rightKinds += e.kind;
    EXPECT_EQ(e.pointerId, 1);
  }
  EXPECT_EQ(leftKinds, "dmu");
  EXPECT_EQ(rightKinds, "dmmu");
}

TEST_F(PointerHandlerTest, DisabledHandlerPassesTheEventToItsParentsHandler) {
  SceneObject& inner = ui::image(left.object(), "Inner", {ui::Anchor::Center, {0, 0}, {100, 100}}, ui::kClear);
  PointerLog& innerLog = inner.addComponent<PointerLog>();
  // The inner image still covers x and y 150 to 250 and is hit at 200, 200. With its handler
  // disabled, the event goes up the tree to the area around it.
  innerLog.setEnabled(false);
  click({200, 200}, 0);
  EXPECT_TRUE(innerLog.events.empty());
  // A press and a release; the click sends no drag.
  EXPECT_EQ(left.events.size(), 2u);
}

TEST_F(PointerRoutingTest, CopiedButtonKeepsItsBindingButNotTheOriginalsListeners) {
  int listened = 0;
  back.getComponent<UiButton>()->clicked.connect([&] { ++listened; });
  // The original is hidden before copying, so it cannot take the click at the same spot. The copy
  // is switched on explicitly.
  back.setActive(false);
  world.instantiate(back, {0, 0, 0}, glm::quat(1, 0, 0, 0), &canvas).setActive(true);
  click(middle);
  // The bound action was copied and records 1, while the listener connected in code stayed with
  // the original and is not called.
  EXPECT_EQ(recorder.calls, std::vector<float>{1});
  EXPECT_EQ(listened, 0);
}

}  // namespace
}  // namespace mz::platform
