#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "ui_fixture.h"

namespace mz::platform {
namespace {

using testing::UiTest;

class InputRoutingTest : public UiTest {
 protected:
  void frame() {
    input.beginFrame(1.0f / 60.0f);
    ui.routePointers(input);
  }
  SceneObject& left = valueButton(canvas, "Left", {ui::Anchor::Center, {-200, 0}, {200, 100}}, 1);
  SceneObject& right = valueButton(canvas, "Right", {ui::Anchor::Center, {200, 0}, {200, 100}}, 2);
  const glm::vec2 onLeft{440, 360};
  const glm::vec2 onRight{840, 360};
  Input input;
};

TEST_F(InputRoutingTest, MouseClickOverTwoFramesAndWithinOne) {
  input.setPointer(true, onLeft);
  frame();
  EXPECT_TRUE(recorder.calls.empty()) << "no click before the release";
  input.setPointer(false, onLeft);
  frame();
  input.setPointer(true, onRight);
  input.setPointer(false, onRight);  // pressed and released between two frames
  frame();
  EXPECT_EQ(recorder.calls, (std::vector<float>{1, 2}));
}

TEST_F(InputRoutingTest, MouseDraggedOffBeforeTheReleaseDoesNotClick) {
  input.setPointer(true, onLeft);
  frame();
  input.setPointer(true, onRight);
  frame();
  input.setPointer(false, onRight);
  frame();
  EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(InputRoutingTest, TouchesTapIncludingWithinOneFrame) {
  input.setTouch(501, true, onLeft);
  frame();
  input.setTouch(502, true, onRight);  // a second finger while the first is down
  input.setTouch(502, false, onRight);
  frame();
  input.setTouch(501, false, onLeft);
  frame();
  EXPECT_EQ(recorder.calls, (std::vector<float>{2, 1}));
}

TEST_F(InputRoutingTest, KeysMoveFocusOnlyOnceSomethingHasIt) {
  input.pressKey("Return");
  input.pressKey("Right");
  frame();
  EXPECT_EQ(ui.focusedObject(), nullptr) << "arrows and Return belong to the game until Tab";
  EXPECT_TRUE(recorder.calls.empty());
  input.releaseKey("Return");
  input.releaseKey("Right");
  input.pressKey("Tab");
  frame();
  EXPECT_EQ(ui.focusedObject(), &left);
  input.releaseKey("Tab");
  input.pressKey("Right");
  frame();
  input.releaseKey("Right");
  input.pressKey("Return");
  frame();
  EXPECT_EQ(recorder.calls, std::vector<float>{2});
}

}  // namespace
}  // namespace mz::platform
