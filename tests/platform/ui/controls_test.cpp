/*
 * Drives sliders, dropdowns and focusable buttons through setters, pointer events and focus moves,
 * then checks what they report. Controls are bound to the fixture's recorder, which gathers
 * reported values in order, so one list comparison shows both missing and surplus reports. The
 * fixture classes build their controls as members on the shared canvas, and a test then acts and
 * reads the recorder, the focused object or the control itself. Tests that read screen rectangles
 * lay the UI out first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/ui_button.h"
#include "platform/ui/ui_dropdown.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_text.h"
#include "ui_fixture.h"

namespace mz::platform {
namespace {

using testing::UiTest;

struct SliderCase {
  const char* name;
  float min, max;
  bool whole;
  // Values handed to setValue in order, starting from min; reported lists the ones that should get
  // through as changes.
  std::vector<float> set;
  std::vector<float> reported;
};

// In the whole-number case 3.2 rounds to 3 and is reported, 3.4 rounds to 3 again and is dropped,
// and 3.6 becomes 4. In the clamping case 2 and 5 both end at 1, which gives one report, and -1
// ends at 0.
const SliderCase kSliderCases[] = {
    {"the same value twice reports once", 0, 1, false, {0.5f, 0.5f, 0.7f}, {0.5f, 0.7f}},
    {"whole numbers round before comparing", 0, 10, true, {3.2f, 3.4f, 3.6f}, {3, 4}},
    {"values beyond the range clamp to the same end", 0, 1, false, {2, 5, -1}, {1, 0}},
    {"not a number is ignored", 0, 1, false, {NAN, 0.25f}, {0.25f}},
};

class SliderTest : public UiTest {
 protected:
  SceneObject& row = ui::sliderRow(canvas, "Volume", "Volume", 0, 1, 0, false, {ui::Anchor::Center, {0, 0}, {600, 64}});
  // Declared after row because its initializer searches row for the component.
  UiSlider& slider = *row.getComponent<UiSlider>();
};

TEST_F(SliderTest, ReportsOnlyRealChanges) {
  ui::bindValue(row, recorder, "Value");
  for (const SliderCase& c : kSliderCases) {
    slider.setRange(c.min, c.max, c.whole);
    slider.setValueWithoutNotify(c.min);
    // Cleared after the range and start value are set, so nothing reported during the setup of a
    // case, or left from the case before, is counted.
    recorder.calls.clear();
    for (float v : c.set) slider.setValue(v);
    EXPECT_EQ(recorder.calls, c.reported) << c.name;
  }
}

TEST_F(SliderTest, PressAndDragSetTheValueAlongItsWidth) {
  std::vector<float> heard;
  slider.valueChanged.connect([&](float v) { heard.push_back(v); });
  // The rectangle read next comes from the layout pass, so it has to run first.
  ui.layout();
  const Rect2 r = row.getComponent<UiRect>()->screenRect();
  const float y = r.y + r.h * 0.5f;
  ui.pointerDown(kMousePointerId, {r.x + r.w * 0.25f, y});
  ui.pointerMove(kMousePointerId, {r.x + r.w * 0.75f, y + 40});  // off the track vertically still drags
  ui.pointerMove(kMousePointerId, {r.x + r.w * 0.75f, y});       // same value: no report
  ui.pointerMove(kMousePointerId, {r.right() + 100, y});         // past the end: the maximum
  ui.pointerUp(kMousePointerId, {r.right() + 100, y});
  // Five pointer events give three reports: 0.25 on the press, 0.75 on the first move, and 1 once
  // the pointer is past the right end. The repeated position and the release change nothing.
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_NEAR(heard[0], 0.25f, 1e-4f);
  EXPECT_NEAR(heard[1], 0.75f, 1e-4f);
  EXPECT_FLOAT_EQ(heard[2], 1.0f);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 1.0f);
  EXPECT_FLOAT_EQ(slider.handleRect->anchorMin.x, 1.0f) << "the handle follows the value";
}

TEST_F(SliderTest, NonInteractableSliderIgnoresThePointer) {
  slider.setInteractable(false);
  ui.layout();
  // The slider starts at 0 and a click at its centre would set about 0.5, so an unchanged 0 shows
  // that the press was ignored.
  click(screenCenter(row));
  EXPECT_FLOAT_EQ(slider.value(), 0.0f);
}

class DropdownTest : public UiTest {
 protected:
  // A button right below the dropdown, where its open list will hang.
  SceneObject& under = valueButton(canvas, "Under", {ui::Anchor::Center, {0, -150}, {600, 120}}, 99);
  // Made after the button beneath it. The row spans y 328 to 392 and that button y 150 to 270, so
  // they do not overlap until the list opens.
  SceneObject& row = ui::dropdownRow(canvas, "Quality", "Quality", {"Low", "Medium", "High"}, 0,
                                     {ui::Anchor::Center, {0, 0}, {600, 64}});
  UiDropdown& dropdown = *row.getComponent<UiDropdown>();
};

TEST_F(DropdownTest, ReportsOnlyRealChanges) {
  ui::bindValue(row, recorder, "Value");
  // From index 0, the first 2 is a change, the second 2 and the clamped 7 are not, -1 clamps to 0
  // and is a change, and the final 0 repeats it.
  for (int v : {2, 2, 7, -1, 0}) dropdown.setValue(v);
  EXPECT_EQ(recorder.calls, (std::vector<float>{2, 0})) << "7 clamps to 2, -1 to 0";
  // Moves to the last entry first, so that a list of one entry leaves index 2 out of range and
  // forces a reported change to 0.
  dropdown.setValue(2);
  dropdown.setOptions({"Only"});
  EXPECT_EQ(recorder.calls, (std::vector<float>{2, 0, 2, 0})) << "a shorter list clamps the index";
  EXPECT_EQ(firstTextInChildren(row)->text(), "Only");
}

TEST_F(DropdownTest, ClickOpensTheListAndAnEntryChoosesAndCloses) {
  ui::bindValue(row, recorder, "Value");
  EXPECT_EQ(firstTextInChildren(row)->text(), "Low");
  clickOn(row);
  ASSERT_TRUE(dropdown.isOpen());
  // Entries are named by their zero-based index, so this is the third one, "High".
  SceneObject* high = row.findDescendant("Item_2");
  ASSERT_NE(high, nullptr);
  clickOn(*high);
  EXPECT_FALSE(dropdown.isOpen());
  EXPECT_EQ(recorder.calls, std::vector<float>{2}) << "the list lies over the button beneath and takes the click";
  EXPECT_EQ(firstTextInChildren(row)->text(), "High");

  clickOn(row);
  // Looked up again after reopening, so the test does not rely on an entry object outliving a
  // closed list. Choosing the current index closes without a second report.
  clickOn(*row.findDescendant("Item_2"));  // the same entry again
  EXPECT_EQ(recorder.calls, std::vector<float>{2});
}

TEST_F(DropdownTest, PressOutsideTheOpenListClosesItAndGoesNoFurther) {
  clickOn(row);
  ASSERT_TRUE(dropdown.isOpen());
  // The point lies inside the lower button, which covers x 340 to 940. This first press is used up
  // by closing the list; the same click repeated below then reaches the button and records 99.
  click({400, 210});  // on the button beneath, outside the list
  EXPECT_FALSE(dropdown.isOpen());
  EXPECT_TRUE(recorder.calls.empty());
  click({400, 210});
  EXPECT_EQ(recorder.calls, std::vector<float>{99});
}

TEST_F(DropdownTest, HidingThePanelClosesTheList) {
  clickOn(row);
  // Hides the parent, not the row, so the dropdown has to notice that an ancestor went away. It
  // must still be closed when shown again.
  row.parent()->setActive(false);
  row.parent()->setActive(true);
  EXPECT_FALSE(dropdown.isOpen());
}

class FocusTest : public UiTest {
 protected:
  // Buttons are 120 wide and placed 200 apart in creation order from left to right, so stepping
  // with Next and moving sideways agree on who the neighbours are.
  SceneObject& button(const std::string& name, float x, float value) {
    return valueButton(canvas, name, {ui::Anchor::Center, {x, 0}, {120, 80}}, value);
  }
  SceneObject& a = button("A", -300, 1);
  SceneObject& b = button("B", -100, 2);
  SceneObject& c = button("C", 100, 3);
  SceneObject& d = button("D", 300, 4);
  // Runs once the four members exist. It leaves one disabled and one hidden button, so focus has
  // two places to go: a and c.
  void SetUp() override {
    b.getComponent<UiButton>()->setInteractable(false);
    d.setActive(false);
  }
};

TEST_F(FocusTest, MovesAmongShownInteractableButtonsOnly) {
  ui.moveFocus(FocusMove::Next);
  EXPECT_EQ(ui.focusedObject(), &a);
  ui.moveFocus(FocusMove::Next);
  EXPECT_EQ(ui.focusedObject(), &c);
  ui.moveFocus(FocusMove::Next);
  EXPECT_EQ(ui.focusedObject(), &a) << "wraps around";
  ui.moveFocus(FocusMove::Previous);
  EXPECT_EQ(ui.focusedObject(), &c);
  // Skips the disabled b between them. Unlike Next and Previous, sideways moves stop at the end
  // instead of wrapping.
  ui.moveFocus(FocusMove::Left);
  EXPECT_EQ(ui.focusedObject(), &a);
  ui.moveFocus(FocusMove::Left);
  EXPECT_EQ(ui.focusedObject(), &a) << "nothing further left";
  ui.moveFocus(FocusMove::Right);
  ui.submitFocus();
  EXPECT_EQ(recorder.calls, std::vector<float>{3});
}

TEST_F(FocusTest, PointerPressClearsFocus) {
  ui.moveFocus(FocusMove::Next);
  // The corner is far from the buttons, so focus is lost through the press itself and not because
  // another control took it. Submitting afterwards has no target and records nothing.
  click({10, 10});
  EXPECT_EQ(ui.focusedObject(), nullptr);
  ui.submitFocus();
  EXPECT_TRUE(recorder.calls.empty());
}

TEST(UiQueryTest, InteractableAndFirstText) {
  testing::UiScene s;
  SceneObject& button = ui::button(s.canvas, "Play", "Play", ui::ButtonStyle::Play, {});
  SceneObject& panel = ui::panel(s.canvas, "Panel");
  // The first text is hidden and the second is shown, so the expected result tells apart a search
  // in tree order from one that skips inactive objects.
  ui::text(panel, "Hidden", "first", {}).setActive(false);
  ui::text(panel, "Second", "second", {});
  EXPECT_TRUE(isInteractable(button));
  button.getComponent<UiButton>()->setInteractable(false);
  EXPECT_FALSE(isInteractable(button));
  EXPECT_FALSE(isInteractable(panel)) << "not a control";
  ASSERT_NE(firstTextInChildren(panel), nullptr);
  EXPECT_EQ(firstTextInChildren(panel)->text(), "first") << "hidden texts count";
  EXPECT_EQ(firstTextInChildren(button)->text(), "Play");
}

}  // namespace
}  // namespace mz::platform
