/*
 * Drags the on-screen joystick in a headless engine and checks the "Horizontal" and "Vertical"
 * axes it publishes as well as where its knob ends up. The slider value is the travel in window
 * pixels that gives a full axis value, so the expected axes are the drag offset divided by it.
 * Axes are read right after the pointer calls without a frame in between, so the joystick has to
 * respond inside those calls. Frames are run where layout, activation or keys have to take effect.
 */
#include "player/joystick.h"

#include <gtest/gtest.h>

#include "fixtures/engine_fixture.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_query.h"
#include "platform/ui/ui_slider.h"

namespace mz::player {
namespace {

using platform::kMousePointerId;
using platform::SceneObject;
namespace ui = platform::ui;

// A canvas with the joystick at the bottom left and the sensitivity slider it reads.
class JoystickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine.ok());
    platform::World& world = engine->world();
    SceneObject& canvas = ui::canvas(world, "Canvas");
    // The slider runs from 40 to 240 and starts at 120, so tests that leave it alone expect 120 px
    // for a full deflection.
    SceneObject& sliderObject = ui::sliderRow(canvas, "JoystickSensitivity", "Joystick", 40.0f, 240.0f, 120.0f, false,
                                              {ui::Anchor::Top, {0.0f, -20.0f}, {560.0f, 64.0f}});
    slider = sliderObject.getComponent<platform::UiSlider>();
    base = &ui::image(canvas, "Joystick", {ui::Anchor::BottomLeft, {48.0f, 48.0f}, {240.0f, 240.0f}}, {1, 1, 1, 0.3f});
    knob = &ui::image(*base, "Handle", {ui::Anchor::Center, {0.0f, 0.0f}, {104.0f, 104.0f}}, {1, 1, 1, 1});
    joystick = &base->addComponent<Joystick>();
    joystick->handle = knob->ref();
    joystick->JoystickSensitivity = slider;
    // The handle and slider are assigned before the first frame runs. That frame also lays out the
    // canvas, which the rest position read below depends on.
    engine.frames(1);
    start = platform::screenCenter(*knob);
  }

  void press() { engine->ui().pointerDown(kMousePointerId, start); }
  // The offset counts from the rest position and not from the previous move, so repeated calls do
  // not add up.
  void dragBy(glm::vec2 offset) { engine->ui().pointerMove(kMousePointerId, start + offset); }
  void release() { engine->ui().pointerUp(kMousePointerId, start); }
  glm::vec2 axes() { return {engine->input().axis("Horizontal"), engine->input().axis("Vertical")}; }

  testing::HeadlessEngine engine{"joystick"};
  platform::UiSlider* slider = nullptr;
  SceneObject* base = nullptr;
  SceneObject* knob = nullptr;
  Joystick* joystick = nullptr;
  glm::vec2 start{0.0f};
};

struct Drag {
  float sliderValue;
  glm::vec2 offset;  // window pixels, y up
  glm::vec2 expected;
};

// GoogleTest finds this overload through the namespace of Drag and uses it to print the parameter,
// so it must stay in the same namespace as the type.
void PrintTo(const Drag& d, std::ostream* out) {
  *out << "slider " << d.sliderValue << ", drag (" << d.offset.x << ", " << d.offset.y << ")";
}

class JoystickDragTest : public JoystickTest, public ::testing::WithParamInterface<Drag> {};

TEST_P(JoystickDragTest, PublishesTheTruncatedClampedOffsetOverTheSliderRange) {
  const Drag& drag = GetParam();
  slider->setValue(drag.sliderValue);
  press();
  dragBy(drag.offset);
  EXPECT_NEAR(axes().x, drag.expected.x, 1e-6f);
  EXPECT_NEAR(axes().y, drag.expected.y, 1e-6f);
}

// With a travel of 120, an offset of 200 is clamped to 120 and gives 1. The offset 30.7 is cut to
// 30 and gives 0.25; -30.7 is cut towards zero to -30, where rounding down would give -31. The
// slider value is cut as well: 120.7 counts as 120, so 60 px is exactly 0.5.
INSTANTIATE_TEST_SUITE_P(Drags, JoystickDragTest,
                         ::testing::Values(Drag{120.0f, {60.0f, 200.0f}, {0.5f, 1.0f}},
                                           Drag{120.0f, {30.7f, 0.0f}, {0.25f, 0.0f}},
                                           Drag{120.0f, {-30.7f, -300.0f}, {-0.25f, -1.0f}},
                                           // A larger setting means more travel for the same axis value.
                                           Drag{240.0f, {60.0f, 120.0f}, {0.25f, 0.5f}},
                                           Drag{120.7f, {60.0f, 0.0f}, {0.5f, 0.0f}}));

// The travel is in window pixels whatever the interface's scale.
class JoystickScreenTest : public JoystickTest, public ::testing::WithParamInterface<glm::ivec2> {
 protected:
  // The screen size is set before the base fixture builds and lays out the canvas, so the rest
  // position in start already belongs to that size.
  void SetUp() override {
    engine->renderer().setScreenSize(GetParam().x, GetParam().y);
    JoystickTest::SetUp();
  }
};

TEST_P(JoystickScreenTest, TheKnobFollowsTheDragAndReleaseCentresEverything) {
  press();
  dragBy({60.0f, 200.0f});
  EXPECT_EQ(axes(), glm::vec2(0.5f, 1.0f));
  const glm::vec2 moved = platform::screenCenter(*knob) - start;
  EXPECT_NEAR(moved.x, 60.0f, 1e-3f);
  // The vertical drag of 200 stops at the travel of 120 window pixels, at all three screen sizes.
  EXPECT_NEAR(moved.y, 120.0f, 1e-3f);

  release();
  EXPECT_EQ(axes(), glm::vec2(0.0f));
  // The comparison is exact, so release has to restore the rest position itself and not merely
  // come close to it.
  EXPECT_EQ(platform::screenCenter(*knob), start);
}

INSTANTIATE_TEST_SUITE_P(Screens, JoystickScreenTest,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(1920, 1080), glm::ivec2(960, 540)));

TEST_F(JoystickTest, AResizedWindowMovesTheRestPositionWithTheLayout) {
  engine->renderer().setScreenSize(1920, 1080);
  engine.frames(1);
  // The layout has moved the knob, so the position stored by SetUp is out of date and a press
  // there could miss it.
  start = platform::screenCenter(*knob);
  press();
  dragBy({60.0f, -30.0f});
  EXPECT_EQ(axes(), glm::vec2(0.5f, -0.25f));
  release();
  EXPECT_EQ(platform::screenCenter(*knob), start);
}

TEST_F(JoystickTest, TheAxesGoAwayWhenTheJoystickIsHidden) {
  press();
  dragBy({120.0f, 120.0f});
  ASSERT_EQ(axes(), glm::vec2(1.0f));

  base->setActive(false);
  engine.frames(1);
  // Setting an axis whose name is not registered has no effect, which makes this a test of whether
  // the hidden joystick gave up its names.
  engine->input().setAxis("Horizontal", 1.0f);  // nobody registers the names any more
  EXPECT_EQ(axes(), glm::vec2(0.0f));

  base->setActive(true);
  engine.frames(1);
  // The same call now takes effect, because activating the joystick registered the names again.
  engine->input().setAxis("Horizontal", 0.5f);
  EXPECT_EQ(axes().x, 0.5f);
}

TEST_F(JoystickTest, OnlyTheChosenAxisIsDriven) {
  // The option is changed while the joystick is hidden, so that it is in place when activation
  // registers the axes anew.
  base->setActive(false);
  engine.frames(1);
  joystick->axesToUse = AxisOption::OnlyHorizontal;
  base->setActive(true);
  engine.frames(1);

  press();
  dragBy({60.0f, 60.0f});
  EXPECT_EQ(axes(), glm::vec2(0.5f, 0.0f));
  // The knob obeys the same restriction as the axes: the 60 px upwards are ignored.
  EXPECT_EQ(platform::screenCenter(*knob), start + glm::vec2(60.0f, 0.0f));
}

TEST_F(JoystickTest, MovementKeysDriveTheAxesOnlyWhileNoFingerHoldsTheKnob) {
  engine->input().pressKey("D");
  engine.frames(1);
  EXPECT_EQ(axes().x, 1.0f);
  // A held key counts as full deflection, so the knob moves by the whole travel of 120.
  EXPECT_EQ(platform::screenCenter(*knob), start + glm::vec2(120.0f, 0.0f));

  press();
  dragBy({-60.0f, 0.0f});
  EXPECT_EQ(axes().x, -0.5f);
  release();
  // D is still held, so letting go of the knob hands the axis back to the key at once instead of
  // leaving it at zero.
  EXPECT_EQ(axes().x, 1.0f);
}

}  // namespace
}  // namespace mz::player
