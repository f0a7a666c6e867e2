/*
 * Sends mouse, touch, keyboard and gamepad input through Input into the UI and checks which
 * buttons click and where focus goes. Device changes are set on Input first, then frame() starts a
 * new input frame and routes it to the UI. Several changes may be set before one frame, which is
 * how presses shorter than a frame are tested. Back presses take a separate routing step after the
 * frame. The two side-by-side buttons record 1 and 2, so the recorder shows both which clicked and
 * in what order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/ui/ui_back_button.h"
#include "platform/ui/ui_button.h"
#include "ui_fixture.h"

namespace mz::platform {
namespace {

using testing::UiTest;

class InputRoutingTest : public UiTest {
 protected:
  // The order matters: beginFrame makes the changes set since the last frame current, and
  // routePointers then reads them. Routing first would act on the previous frame.
  void frame() {
    input.beginFrame(1.0f / 60.0f);
    ui.routePointers(input);
  }
  SceneObject& left = valueButton(canvas, "Left", {ui::Anchor::Center, {-200, 0}, {200, 100}}, 1);
  SceneObject& right = valueButton(canvas, "Right", {ui::Anchor::Center, {200, 0}, {200, 100}}, 2);
  // The centre of the left button: 640 - 200 = 440 across, at half the height of 720. The other
  // point is 640 + 200 = 840.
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
  // Both changes fall into one frame, so comparing just the final button state would miss the
  // click. Routing has to deliver the press and the release.
  input.setPointer(false, onRight);  // pressed and released between two frames
  frame();
  EXPECT_EQ(recorder.calls, (std::vector<float>{1, 2}));
}

TEST_F(InputRoutingTest, MouseDraggedOffBeforeTheReleaseDoesNotClick) {
  input.setPointer(true, onLeft);
  frame();
  // The button stays down while the pointer crosses to the other one. The release there clicks
  // neither: not the left, which was left behind, nor the right, which was never pressed.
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
  // The second finger finishes its tap while the first still rests on the left button, so 2 is
  // recorded before 1. Neither finger ends or takes over the other's press.
  EXPECT_EQ(recorder.calls, (std::vector<float>{2, 1}));
}

TEST_F(InputRoutingTest, KeysMoveFocusOnlyOnceSomethingHasIt) {
  input.pressKey("Return");
  input.pressKey("Right");
  frame();
  EXPECT_EQ(ui.focusedObject(), nullptr) << "arrows and Return belong to the game until Tab";
  EXPECT_TRUE(recorder.calls.empty());
  // Released before Tab so that pressing Right and Return again later counts as new presses.
  input.releaseKey("Return");
  input.releaseKey("Right");
  input.pressKey("Tab");
  frame();
  EXPECT_EQ(ui.focusedObject(), &left);
  input.releaseKey("Tab");
  // Focus moves in one frame and Return follows in the next, so Return acts on the right button
  // and records 2.
  input.pressKey("Right");
  frame();
  input.releaseKey("Right");
  input.pressKey("Return");
  frame();
  EXPECT_EQ(recorder.calls, std::vector<float>{2});
}

// The gamepad reaches the same focus: the d-pad and the left stick (once per tilt, and not while a
// joystick walks with it) move it, A presses the focused button.
TEST_F(InputRoutingTest, TheGamepadMovesFocusAndSubmits) {
  struct Step {
    const char* what;
    std::optional<GamepadButton> tap;
    glm::vec2 leftStick;
    bool joystickShown;
    SceneObject* focused;
    // The recorder's whole content after the step, not what the step adds; it is not cleared
    // between steps.
    std::vector<float> calls;
  };
  input.connectGamepad(0);
  // The steps share one UI and build on each other, so their order matters. A tilt of 0.3 counts
  // as back in the middle and 0.8 as tilted. Going from 0.8 straight to -0.9 is a new tilt
  // although no frame had the stick at rest.
  const Step steps[] = {
      {"a press of A without focus does nothing", GamepadButton::A, {0, 0}, false, nullptr, {}},
      {"the stick's first tilt focuses the first button", std::nullopt, {1, 0}, false, &left, {}},
      {"held, it moves no further", std::nullopt, {1, 0}, false, &left, {}},
      {"back in the middle", std::nullopt, {0.3f, 0}, false, &left, {}},
      {"tilted right again, it moves right", std::nullopt, {0.8f, -0.2f}, false, &right, {}},
      {"tilted left, it moves left", std::nullopt, {-0.9f, 0.1f}, false, &left, {}},
      {"the d-pad moves right", GamepadButton::DpadRight, {0, 0}, false, &right, {}},
      {"A presses the focused button", GamepadButton::A, {0, 0}, false, &right, {2}},
      {"under the walking joystick the stick walks", std::nullopt, {-1, 0}, true, &right, {2}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    VirtualAxis joystick;
    // A registered horizontal axis stands for a joystick on screen. Without it, the stick's -1 in
    // the last step would move focus to the left button.
    if (step.joystickShown) joystick = input.registerVirtualAxis(std::string(Input::kHorizontal));
    input.setGamepadAxis(0, GamepadAxis::LeftX, step.leftStick.x);
    input.setGamepadAxis(0, GamepadAxis::LeftY, step.leftStick.y);
    if (step.tap) input.setGamepadButton(0, *step.tap, true);
    frame();
    // Released after the frame, so the next step with a tap is seen as a fresh press.
    if (step.tap) input.setGamepadButton(0, *step.tap, false);
    EXPECT_EQ(ui.focusedObject(), step.focused);
    EXPECT_EQ(recorder.calls, step.calls);
    // Takes the axis away again, so a step added later starts without a joystick.
    if (step.joystickShown) joystick.remove();
  }
}

// Gamepad B clicks the top-most shown back button that can be pressed, and takes the press; with
// none, the press is left for the screen's own handling.
TEST_F(InputRoutingTest, GamepadBClicksTheTopMostBackButton) {
  input.connectGamepad(0);
  // The release is set before routeBack, yet the press is still seen, because it belongs to the
  // frame just begun and the release to the next one.
  const auto tapB = [&] {
    input.setGamepadButton(0, GamepadButton::B, true);
    frame();
    input.setGamepadButton(0, GamepadButton::B, false);
    ui.routeBack(input);
  };
  tapB();
  EXPECT_TRUE(recorder.calls.empty()) << "no back button: nothing is clicked";
  EXPECT_TRUE(input.backPressed()) << "and the press is left for others";

  markBack(left);
  markBack(right);  // drawn after the left one: on top
  tapB();
  EXPECT_EQ(recorder.calls, (std::vector<float>{2}));
  EXPECT_FALSE(input.backPressed()) << "taken";

  // The right button stays on top but can no longer be pressed, so the search goes on to the left
  // one and adds 1.
  right.getComponent<UiButton>()->setInteractable(false);
  tapB();
  EXPECT_EQ(recorder.calls, (std::vector<float>{2, 1})) << "a back button that cannot be pressed is passed over";
  right.setActive(false);
  left.setActive(false);
  tapB();
  EXPECT_EQ(recorder.calls, (std::vector<float>{2, 1})) << "hidden ones count for nothing";

  // The left back button is shown and can be pressed again, so routing Escape like B would add
  // another 1.
  left.setActive(true);
  input.pressKey("Escape");
  frame();
  ui.routeBack(input);
  EXPECT_EQ(recorder.calls, (std::vector<float>{2, 1})) << "Escape keeps each screen's own meaning";
}

}  // namespace
}  // namespace mz::platform
