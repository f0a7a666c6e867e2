/*
 * Checks how raw input events become the state that the game reads each frame. Key, mouse, touch
 * and gamepad events are collected and take effect at the next beginFrame(), which also works out
 * what was pressed or released in that frame. Named axes work differently: a control registers
 * them and its updates can be read at once, while keys and gamepads feed them at the frame. The
 * tests therefore follow one pattern of sending events, starting a frame and then reading.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace mz::platform {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Each test gets a new Input, so nothing held or registered in one test reaches the next.
class InputTest : public ::testing::Test {
 protected:
  void frame() { input.beginFrame(kFrame); }
  Input input;
};

// What a key reads in each frame of a sequence; the events of a step arrive before its frame.
struct KeyStep {
  // The list is in order of arrival and may be empty, for a frame in which nothing happens.
  std::vector<bool> events;  // true: down, false: up
  bool held, pressed, released;
};

TEST_F(InputTest, KeysAreHeldPressedAndReleasedAcrossFrames) {
  // The steps share one Input, so each starts from what the one before left. In the tap step the
  // key is up both before and after the frame, yet pressed and released are both true: they must
  // come from the events, not from comparing the held state of two frames.
  const KeyStep steps[] = {
      {{true}, true, true, false},         // goes down
      {{}, true, false, false},            // stays down
      {{true}, true, false, false},        // a second down while held is no new press
      {{false}, false, false, true},       // comes up
      {{}, false, false, false},           // stays up
      {{true, false}, false, true, true},  // a tap within one frame still counts as a press
      {{false}, false, false, false},      // an up while up is nothing
  };
  int index = 0;
  for (const KeyStep& step : steps) {
    // The return value says whether the name is known, not whether anything changed; a second down
    // or a needless up still returns true.
    for (bool down : step.events) EXPECT_TRUE(down ? input.pressKey("W") : input.releaseKey("W"));
    frame();
    EXPECT_EQ(input.keyHeld("W"), step.held) << "step " << index;
    EXPECT_EQ(input.keyPressed("W"), step.pressed) << "step " << index;
    EXPECT_EQ(input.keyReleased("W"), step.released) << "step " << index;
    ++index;
  }
}

TEST_F(InputTest, EventsWaitForTheNextFrame) {
  input.pressKey("C");
  EXPECT_FALSE(input.keyHeld("C")) << "nothing changes between frames";
  frame();
  EXPECT_TRUE(input.keyHeld("C"));
  EXPECT_TRUE(input.keyPressed("C"));
}

// Each way of touching the input is followed through its arrival, a frame with no new event while
// it is held, its release and the time after. The release frame still counts as touched.
TEST_F(InputTest, UntouchedOnlyWhileNothingArrivesAndNothingIsHeld) {
  struct Case {
    const char* act;
    std::function<void(Input&)> start, stop;
  };
  const Case cases[] = {
      {"a key", [](Input& i) { i.pressKey("W"); }, [](Input& i) { i.releaseKey("W"); }},
      {"the mouse button", [](Input& i) { i.setMouseButton(MouseButton::Left, true); },
       [](Input& i) { i.setMouseButton(MouseButton::Left, false); }},
      {"a finger",
       [](Input& i) {
         i.setTouch(1, true, {10, 10});
       },
       [](Input& i) {
         i.setTouch(1, false, {10, 10});
       }},
      {"a stick", [](Input& i) { i.connectGamepad(0), i.setGamepadAxis(0, GamepadAxis::LeftX, 0.8f); },
       [](Input& i) { i.setGamepadAxis(0, GamepadAxis::LeftX, 0.0f); }},
  };
  for (const Case& c : cases) {
    // A new Input for each case keeps an earlier finger or stick from making this one look
    // touched.
    Input fresh;
    fresh.beginFrame(kFrame);
    EXPECT_TRUE(fresh.untouched()) << c.act;
    c.start(fresh);
    fresh.beginFrame(kFrame);
    EXPECT_FALSE(fresh.untouched()) << c.act << " arrives";
    fresh.beginFrame(kFrame);
    EXPECT_FALSE(fresh.untouched()) << c.act << " held";
    c.stop(fresh);
    fresh.beginFrame(kFrame);
    EXPECT_FALSE(fresh.untouched()) << c.act << " let go";
    fresh.beginFrame(kFrame);
    fresh.beginFrame(kFrame);  // an ended touch is gone one frame later
    EXPECT_TRUE(fresh.untouched()) << c.act << " after";
  }
  // A move has nothing to hold or let go, so its event alone must count.
  Input moved;
  moved.setPointerPosition({5, 5});
  moved.beginFrame(kFrame);
  EXPECT_FALSE(moved.untouched()) << "a mouse move";
}

TEST_F(InputTest, KeyNamesIgnoreCaseAndUnknownOnesAreRefused) {
  EXPECT_TRUE(input.pressKey("space"));
  EXPECT_TRUE(input.pressKey("Left Shift"));
  // An unknown or empty name is turned down by the return value, and asking for it later just
  // reads as not held.
  EXPECT_FALSE(input.pressKey("Hyper"));
  EXPECT_FALSE(input.pressKey(""));
  frame();
  EXPECT_TRUE(input.keyHeld("Space"));
  EXPECT_TRUE(input.keyHeld("LEFT SHIFT"));
  EXPECT_FALSE(input.keyHeld("Hyper"));
}

TEST_F(InputTest, LosingFocusReleasesWhatIsHeld) {
  input.pressKey("D");
  input.setMouseButton(MouseButton::Right, true);
  frame();
  // The release waits for the next frame like any other event, so the game sees a proper release
  // of the key and the button instead of a hold that silently vanishes.
  input.releaseAll();
  frame();
  EXPECT_FALSE(input.keyHeld("D"));
  EXPECT_TRUE(input.keyReleased("D"));
  EXPECT_FALSE(input.mouseButtonHeld(MouseButton::Right));
  EXPECT_TRUE(input.mouseButtonReleased(MouseButton::Right));
}

TEST_F(InputTest, ThePointerIsTheMouseWithItsLeftButton) {
  // One call carries both the position and the state of the left button.
  input.setPointer(true, {100.0f, 200.0f});
  frame();
  EXPECT_EQ(input.pointerPosition(), glm::vec2(100.0f, 200.0f));
  EXPECT_TRUE(input.mouseButtonPressed(MouseButton::Left));
  // The button is still down in this second call, so it counts as a drag: the position changes but
  // there is no new press.
  input.setPointer(true, {130.0f, 190.0f});
  // Turns that arrive before the same frame add up, 1 + 2 = 3, and the next frame starts again
  // from 0.
  input.addWheel({0.0f, 1.0f});
  input.addWheel({0.0f, 2.0f});
  frame();
  EXPECT_EQ(input.pointerPosition(), glm::vec2(130.0f, 190.0f));
  EXPECT_TRUE(input.mouseButtonHeld(MouseButton::Left));
  EXPECT_FALSE(input.mouseButtonPressed(MouseButton::Left));
  EXPECT_EQ(input.wheel(), glm::vec2(0.0f, 3.0f));
  input.setPointer(false, {130.0f, 190.0f});
  frame();
  EXPECT_TRUE(input.mouseButtonReleased(MouseButton::Left));
  EXPECT_EQ(input.wheel(), glm::vec2(0.0f)) << "the wheel counts one frame's turning";
}

TEST_F(InputTest, TouchesGetTheLowestFreeIdAndEndOneFrameAfterLifting) {
  // The large numbers are the caller's names for the fingers; the game sees small ids, given out
  // from 0 upwards.
  input.setTouch(9001, true, {10.0f, 10.0f});
  input.setTouch(9002, true, {50.0f, 50.0f});
  frame();
  ASSERT_EQ(input.touches().size(), 2u);
  EXPECT_EQ(input.touches()[0].id, 0);
  EXPECT_EQ(input.touches()[1].id, 1);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);

  // The lift brings a new position, which the ended touch must report in place of its last one.
  input.setTouch(9001, false, {12.0f, 10.0f});
  input.setTouch(9002, true, {55.0f, 50.0f});
  frame();
  ASSERT_EQ(input.touches().size(), 2u);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(input.touches()[0].position, glm::vec2(12.0f, 10.0f));
  EXPECT_EQ(input.touches()[1].phase, TouchPhase::Moved);

  // The ended touch was shown for one frame and is dropped in this one, so its id 0 can go to the
  // new finger at once. The second finger keeps id 1 throughout, and as it sent no event this time
  // it is stationary.
  input.setTouch(9003, true, {70.0f, 70.0f});
  frame();
  ASSERT_EQ(input.touches().size(), 2u);
  EXPECT_EQ(input.touches()[0].id, 0) << "the lifted finger's id is free again";
  EXPECT_EQ(input.touches()[0].position, glm::vec2(70.0f, 70.0f));
  EXPECT_EQ(input.touches()[1].phase, TouchPhase::Stationary);
}

TEST_F(InputTest, TheAxisRegistryReadsZeroForUnknownAndRemovedNames) {
  EXPECT_EQ(input.axis("Horizontal"), 0.0f);
  VirtualAxis horizontal = input.registerVirtualAxis("Horizontal");
  EXPECT_EQ(input.axis("Horizontal"), 0.0f);
  // No frame is started in this test: an update through the handle can be read straight away.
  horizontal.update(0.5f);
  EXPECT_EQ(input.axis("Horizontal"), 0.5f);
  EXPECT_EQ(input.axis("horizontal"), 0.0f) << "axis names are exact";

  // A second registration must not set the value back to 0, or a control that registers late would
  // disturb one already in use.
  VirtualAxis again = input.registerVirtualAxis("Horizontal");
  EXPECT_EQ(input.axis("Horizontal"), 0.5f) << "registering again gives the same axis";
  input.setAxis("Vertical", 1.0f);
  EXPECT_EQ(input.axis("Vertical"), 0.0f) << "setting an axis nobody registered does nothing";

  horizontal.remove();
  EXPECT_EQ(input.axis("Horizontal"), 0.0f);
  // The old handle outlives its axis, so updating it must neither fail nor bring the name back.
  horizontal.update(1.0f);
  EXPECT_EQ(input.axis("Horizontal"), 0.0f) << "a removed axis stays gone";
  input.registerVirtualAxis("Horizontal");
  EXPECT_EQ(input.axis("Horizontal"), 0.0f) << "a new registration starts at 0";
}

// Desktop keys drive the joystick's axes unless a finger drags the joystick.
struct MappingCase {
  const char* name;
  std::vector<const char*> keys;
  bool dragging;
  float joystickValue;
  float expectedHorizontal, expectedVertical;
};

class DesktopMappingTest : public InputTest, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(DesktopMappingTest, KeysFeedTheJoystickAxes) {
  const MappingCase& c = GetParam();
  VirtualAxis horizontal = input.registerVirtualAxis("Horizontal");
  VirtualAxis vertical = input.registerVirtualAxis("Vertical");
  // The joystick writes first and the keys are applied in frame(), so the values read below show
  // which of the two won.
  horizontal.update(c.joystickValue);
  vertical.update(c.joystickValue);
  input.setAxisDrivenByPointer("Horizontal", c.dragging);
  input.setAxisDrivenByPointer("Vertical", c.dragging);
  for (const char* key : c.keys) input.pressKey(key);
  frame();
  EXPECT_EQ(input.axis("Horizontal"), c.expectedHorizontal);
  EXPECT_EQ(input.axis("Vertical"), c.expectedVertical);
}

// Opposite keys cancel, -1 + 1 = 0, and two keys for the same direction stay at 1 instead of
// adding up to 2. W with D gives a full 1 on each axis, so the diagonal is not shortened. With no
// key down the joystick's 0.75 stays, while a finger resting at 0 still holds off the D key.
INSTANTIATE_TEST_SUITE_P(Keys, DesktopMappingTest,
                         ::testing::Values(MappingCase{"nothing", {}, false, 0.0f, 0.0f, 0.0f},
                                           MappingCase{"D", {"D"}, false, 0.0f, 1.0f, 0.0f},
                                           MappingCase{"Left", {"Left"}, false, 0.0f, -1.0f, 0.0f},
                                           MappingCase{"W", {"W"}, false, 0.0f, 0.0f, 1.0f},
                                           MappingCase{"Down", {"Down"}, false, 0.0f, 0.0f, -1.0f},
                                           MappingCase{"AD", {"A", "D"}, false, 0.0f, 0.0f, 0.0f},
                                           MappingCase{"DRight", {"D", "Right"}, false, 0.0f, 1.0f, 0.0f},
                                           MappingCase{"WD", {"W", "D"}, false, 0.0f, 1.0f, 1.0f},
                                           MappingCase{"DraggingWins", {"D", "S"}, true, 0.25f, 0.25f, 0.25f},
                                           MappingCase{"DraggingAtRest", {"D"}, true, 0.0f, 0.0f, 0.0f},
                                           MappingCase{"ReleasedJoystickHeldKey", {"S"}, false, 0.0f, 0.0f, -1.0f},
                                           MappingCase{"NoKeysLeavesTheJoystick", {}, false, 0.75f, 0.75f, 0.75f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Keys feed only axes that a control has registered and never create one themselves.
TEST_F(InputTest, KeysMoveNothingWhileNoControlRegisteredTheAxes) {
  input.pressKey("D");
  frame();
  EXPECT_EQ(input.axis("Horizontal"), 0.0f) << "with the joystick hidden, the character must not walk";
}

TEST_F(InputTest, TheLeftStickAndDpadFeedTheAxesPastTheDeadZone) {
  input.registerVirtualAxis("Horizontal");
  input.registerVirtualAxis("Vertical");
  // The number only names the pad and need not start at 0; the count is still 1.
  input.connectGamepad(3);
  // A tilt of 0.1 each way has a length of about 0.14, which must still read as rest.
  input.setGamepadAxis(3, GamepadAxis::LeftX, 0.1f);
  input.setGamepadAxis(3, GamepadAxis::LeftY, 0.1f);
  frame();
  EXPECT_EQ(input.gamepadCount(), 1);
  EXPECT_EQ(input.axis("Horizontal"), 0.0f) << "inside the dead zone";

  input.setGamepadAxis(3, GamepadAxis::LeftX, 1.0f);
  input.setGamepadAxis(3, GamepadAxis::LeftY, 0.0f);
  // The stick gives nothing vertically now, so the 1 on that axis comes from the d-pad alone,
  // while the stick drives the other axis in the same frame.
  input.setGamepadButton(3, GamepadButton::DpadUp, true);
  frame();
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(input.axis("Vertical"), 1.0f);

  // The stick was never moved back and the d-pad button never let go, so the disconnect itself has
  // to clear what the pad was feeding.
  input.disconnectGamepad(3);
  frame();
  EXPECT_EQ(input.gamepadCount(), 0);
  EXPECT_EQ(input.axis("Horizontal"), 0.0f) << "a removed pad leaves nothing behind";
}

// Space, gamepad A or a virtual press: "Jump" goes down for exactly one frame.
struct JumpCase {
  const char* name;
  std::function<void(Input&, bool down)> press;
};

class JumpTest : public InputTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpTest, GoesDownForExactlyOneFrame) {
  // The pad is connected for each source, although only the gamepad case uses it, with the same
  // number 1.
  input.connectGamepad(1);
  frame();
  GetParam().press(input, true);
  std::vector<bool> pressed, held;
  for (int i = 0; i < 4; ++i) {
    // The press comes before frame 0 and the release before frame 3. Held is therefore true for
    // frames 0 to 2, while pressed is true only in frame 0.
    if (i == 3) GetParam().press(input, false);
    frame();
    pressed.push_back(input.buttonPressed("Jump"));
    held.push_back(input.buttonHeld("Jump"));
  }
  EXPECT_EQ(pressed, (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(held, (std::vector<bool>{true, true, true, false}));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, JumpTest,
    ::testing::Values(
        JumpCase{"Space", [](Input& in, bool down) { down ? in.pressKey("Space") : in.releaseKey("Space"); }},
        JumpCase{"GamepadA", [](Input& in, bool down) { in.setGamepadButton(1, GamepadButton::A, down); }},
        JumpCase{"Virtual", [](Input& in, bool down) { down ? in.pressButton("Jump") : in.releaseButton("Jump"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, OtherKeysAreNoJump) {
  input.pressKey("Return");
  // A virtual button needs no registration, unlike an axis: its first press makes the name known,
  // and a name never pressed reads as false.
  input.pressButton("Fire");
  frame();
  EXPECT_FALSE(input.buttonPressed("Jump"));
  EXPECT_TRUE(input.buttonPressed("Fire"));
  EXPECT_FALSE(input.buttonPressed("Unknown"));
}

TEST_F(InputTest, BackAndPauseKeys) {
  struct Case {
    const char* name;
    std::function<void()> press;
    bool back, pause;
  };
  input.connectGamepad(2);
  frame();
  // Each case presses one control and says whether it means back, pause or neither. Gamepad A is
  // the neither case, so that a jump does not also close or pause something.
  const Case cases[] = {
      {"Escape", [&] { input.pressKey("Escape"); }, true, false},
      {"B", [&] { input.setGamepadButton(2, GamepadButton::B, true); }, true, false},
      {"Start", [&] { input.setGamepadButton(2, GamepadButton::Start, true); }, false, true},
      {"A", [&] { input.setGamepadButton(2, GamepadButton::A, true); }, false, false},
  };
  for (const Case& c : cases) {
    c.press();
    frame();
    EXPECT_EQ(input.backPressed(), c.back) << c.name;
    EXPECT_EQ(input.pausePressed(), c.pause) << c.name;
    // The control is still down in this second frame, so a reading based on holding instead of
    // pressing would fail here.
    frame();
    EXPECT_FALSE(input.backPressed() || input.pausePressed()) << c.name << ": one frame only";
    // Everything is let go, whichever case pressed it, and one more frame applies this, so the
    // next case starts with all controls up.
    input.releaseKey("Escape");
    for (auto button : {GamepadButton::A, GamepadButton::B, GamepadButton::Start})
      input.setGamepadButton(2, button, false);
    frame();
  }
}

// The turn is the stick's sideways tilt times kStickTurnPixelsPerSecond times the frame's length,
// so turning speed does not depend on the frame rate.
TEST_F(InputTest, TheRightStickTurnsTheCameraByFrameTime) {
  input.connectGamepad(4);
  input.setGamepadAxis(4, GamepadAxis::RightX, -1.0f);
  input.setGamepadAxis(4, GamepadAxis::RightY, 1.0f);  // vertical tilt turns nothing
  input.beginFrame(0.5f);
  const float fullTilt = -Input::kStickTurnPixelsPerSecond * 0.5f;
  // The tilt (-1, 1) has length √2 and is scaled down to 1, which leaves -1/√2 sideways, about
  // 0.71 of the full turn. Once the vertical tilt is gone, the full turn is back.
  EXPECT_NEAR(input.cameraTurnPixels(), fullTilt / std::sqrt(2.0f), 1e-3f) << "the stick's length is at most 1";
  input.setGamepadAxis(4, GamepadAxis::RightY, 0.0f);
  input.beginFrame(0.5f);
  EXPECT_NEAR(input.cameraTurnPixels(), fullTilt, 1e-3f);
  // The stick is still fully tilted, but a frame that takes no time must not turn the camera.
  input.beginFrame(0.0f);
  EXPECT_EQ(input.cameraTurnPixels(), 0.0f);
}

}  // namespace
}  // namespace mz::platform
