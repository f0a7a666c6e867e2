// The level's hint panel through its states: the free first look, spending each kind of hint,
// the LC hint's visit, bad counts, the time scale, the cameras and the click sound.
#include <gtest/gtest.h>

#include "fixtures/engine_fixture.h"
#include "hints/hint_counts.h"
#include "hints/hint_manager_opener.h"
#include "hints/hint_scroll_view.h"
#include "hints/hint_zoom_in_out.h"
#include "maze/level_settings.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_raw_image.h"
#include "platform/ui/ui_text.h"
#include "scenes/level_scene.h"
#include "state/pref_keys.h"

namespace mz::hints {
namespace {

using platform::SceneObject;

// The level number matches the scene name Level_4 used by the fixture. The coin amounts keep their
// defaults, as no test here looks at them.
maze::LevelSettings tinyLevel() {
  maze::LevelSettings level;
  level.level = 4;
  level.xSize = 5;
  level.ySize = 5;
  level.sizeWall = 4;
  level.SecondsForBonusStar = 20;
  level.SecondsForThreeStar = 30;
  level.SecondsForTwoStar = 45;
  level.SecondsForOneStar = 60;
  return level;
}

// Each test gets a new fixture, and with it a new engine on fresh data, so counts and flags set by
// one test do not reach the next.
class HintPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine.ok());
    engine->scenes().addScene("StartScene", [](platform::Engine&) {});
    engine->scenes().addScene("Level_4", [](platform::Engine& e) { scenes::buildLevelScene(e, tinyLevel()); });
    prefs().setInt(state::kSoundState, 1);
    load();
  }
  void load() {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(engine->scenes().load("Level_4"));
    engine.frames(2);
    // Looked up again on every load, because the scene is built anew and a pointer from the
    // previous visit no longer applies.
    hints = engine->world().findComponent<HintManagerOpener>();
    ASSERT_NE(hints, nullptr);
  }
  platform::PrefStore& prefs() { return engine->prefs(); }
  float timeScale() { return engine->time().timeScale(); }
  // The name must exist in the scene; a hidden object is still found, which is how the tests can
  // see that it is hidden.
  bool shown(const char* name) { return engine->world().find(name)->isShown(); }
  bool on(const platform::CompRef<platform::Camera>& camera) { return camera->isActiveAndEnabled(); }
  std::string text(const platform::CompRef<platform::UiText>& t) { return std::string(t->text()); }
  bool buttonInteractable() { return hints->HintSellectionButton->interactable(); }
  // Turns seconds into whole frames of 1/60 s, so 0.4 s is 24 frames. These frames run on even
  // when the time scale is 0, which lets the panel's animations finish while the game stands
  // still.
  void wait(double seconds) { engine.frames(static_cast<int>(seconds * 60.0 + 0.5)); }
  // From the free look into play, as the player's Play button does.
  void play() {
    // The wait outlasts the panel's closing animation, so the next step of a test starts with the
    // panel gone.
    hints->CloseHintPannel();
    wait(0.4);
  }
  // Writes the store directly, behind the panel's back, so the tests call it before
  // HintButtonPressed.
  void counts(int oneUse, int lc) {
    prefs().setInt(state::kTotalOneUseHints, oneUse);
    prefs().setInt(state::kTotalLCHints, lc);
  }

  testing::HeadlessEngine engine{"hint-panel"};
  HintManagerOpener* hints = nullptr;
};

TEST_F(HintPanelTest, TheLevelOpensWithAFreeLookFromAboveAndPlayStartsWhenItCloses) {
  EXPECT_TRUE(shown("HintPannel"));
  EXPECT_FALSE(shown("PlayerControlPannel"));
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_TRUE(on(hints->HintCamera));
  EXPECT_FALSE(on(hints->MainCamera));
  EXPECT_FALSE(on(hints->MiniMapCamera));
  EXPECT_EQ(prefs().getInt(state::kTotalOneUseHints), 0);  // no first start here: nothing to spend
  EXPECT_EQ(prefs().getInt(state::kLCHintUsed), 0);
  EXPECT_FALSE(hints->MotivationalText->text().empty());
  // The whole picture first.
  EXPECT_TRUE(shown("ZoomedOutHint"));
  EXPECT_FALSE(shown("ScrollableHint"));
  EXPECT_FALSE(engine->world().find("ZoomOutButton")->getComponent<platform::UiButton>()->interactable());

  hints->CloseHintPannel();
  // Checked before another frame runs: the close itself restores time, controls and cameras, while
  // the panel is only expected to be gone after its exit.
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_TRUE(shown("PlayerControlPannel"));
  EXPECT_TRUE(on(hints->MainCamera) && on(hints->MiniMapCamera));
  wait(0.4);
  EXPECT_FALSE(shown("HintPannel"));
  EXPECT_FALSE(on(hints->HintCamera));
  EXPECT_TRUE(buttonInteractable());
}

TEST_F(HintPanelTest, AOneUseHintCostsExactlyOneAndLeavesTheLCFlag) {
  play();
  counts(3, 0);
  hints->HintButtonPressed();
  EXPECT_TRUE(shown("HintSelectionBox"));
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_FALSE(buttonInteractable());
  EXPECT_TRUE(on(hints->MainCamera));  // the box alone switches no camera
  // Spends from a stock of 3, so exactly 2 must remain, in the store and on the label alike.
  hints->TimedHintUse();
  EXPECT_EQ(prefs().getInt(state::kTotalOneUseHints), 2);
  EXPECT_EQ(prefs().getInt(state::kLCHintUsed), 0);
  EXPECT_EQ(text(hints->TotalOneUseHintDisp), "2");
  EXPECT_FALSE(shown("HintSelectionBox"));
  EXPECT_TRUE(shown("HintPannel"));
  EXPECT_EQ(timeScale(), 0.0f);
  // 48 frames, just past the opening's 0.75 s, or 45 frames.
  wait(0.8);  // the opening ends: the animator and the other cameras go off
  EXPECT_FALSE(hints->HintPannelAnimator->enabled());
  EXPECT_FALSE(on(hints->MainCamera) || on(hints->MiniMapCamera));
  play();
  // The LC flag is still 0, so the second press has to ask again instead of opening the panel.
  hints->HintButtonPressed();
  EXPECT_TRUE(shown("HintSelectionBox"));  // one look only
}

TEST_F(HintPanelTest, AnLCHintServesTheRestOfTheVisitAndNoOther) {
  play();
  counts(0, 3);
  hints->HintButtonPressed();
  // With a stock of 0 the box stays open with an error and neither count changes, so the player
  // can still choose the other kind.
  hints->TimedHintUse();  // none of that kind
  EXPECT_TRUE(shown("NotEnoughHintsErrorText"));
  EXPECT_TRUE(shown("HintSelectionBox"));
  EXPECT_EQ(prefs().getInt(state::kTotalOneUseHints), 0);
  EXPECT_EQ(prefs().getInt(state::kTotalLCHints), 3);
  hints->LCHintUse();
  EXPECT_EQ(prefs().getInt(state::kTotalLCHints), 2);
  EXPECT_EQ(prefs().getInt(state::kLCHintUsed), 1);
  EXPECT_EQ(text(hints->TotalLCHintDisp), "2");
  EXPECT_FALSE(shown("NotEnoughHintsErrorText"));
  // Two rounds show that the flag outlasts a look and is not used up by the first one.
  for (int look = 0; look < 2; ++look) {
    play();
    hints->HintButtonPressed();
    EXPECT_FALSE(shown("HintSelectionBox"));
    EXPECT_TRUE(shown("HintPannel"));
    EXPECT_EQ(timeScale(), 0.0f);
  }
  EXPECT_EQ(prefs().getInt(state::kTotalLCHints), 2);  // free
  // The preferences outlive the scene, so the flag would still read 1 here if loading the level
  // did not reset it.
  load();                                              // the next visit starts without it
  EXPECT_EQ(prefs().getInt(state::kLCHintUsed), 0);
  play();
  hints->HintButtonPressed();
  EXPECT_TRUE(shown("HintSelectionBox"));
}

// A count below 0 or above kMostHints is shown as 0 and cannot be spent, yet the stored number
// stays as it was. For -5 the label reads 0 while the store keeps -5; kMostHints + 1 also reads 0
// and is not cut down to kMostHints.
TEST_F(HintPanelTest, NoneNegativeAndAbsurdCountsSpendNothingAndAreNeverWritten) {
  const struct {
    int stored;
    const char* shown;
  } cases[] = {{0, "0"}, {-5, "0"}, {-2147483647, "0"}, {kMostHints + 1, "0"}, {2147483647, "0"}};
  play();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    counts(c.stored, c.stored);
    hints->HintButtonPressed();
    // Both kinds are tried on the same open box, since a refusal leaves it open.
    hints->TimedHintUse();
    hints->LCHintUse();
    EXPECT_TRUE(shown("NotEnoughHintsErrorText"));
    EXPECT_FALSE(shown("HintPannel"));
    EXPECT_EQ(prefs().getInt(state::kTotalOneUseHints), c.stored);
    EXPECT_EQ(prefs().getInt(state::kTotalLCHints), c.stored);
    EXPECT_EQ(text(hints->TotalOneUseHintDisp), c.shown);
    EXPECT_EQ(text(hints->TotalLCHintDisp), c.shown);
    // Closing the box brings back time, button and cameras, so the next case starts from play
    // again.
    hints->HintBuyBoxClose();
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(buttonInteractable());
    EXPECT_TRUE(on(hints->MainCamera) && on(hints->MiniMapCamera));
    EXPECT_FALSE(on(hints->HintCamera));
  }
}

TEST_F(HintPanelTest, ACloseBeforeTheOpeningEndsLeavesTheMainAndMiniMapCamerasOn) {
  play();
  counts(2, 0);
  hints->HintButtonPressed();
  hints->TimedHintUse();
  // 12 frames into an opening of 45, so its last step, which turns the other cameras off, is still
  // to come.
  wait(0.2);
  hints->CloseHintPannel();
  // Long enough for that last step to have fired if the close had not cancelled it; the cameras
  // would then be off.
  wait(1.0);  // past the opening's 0.75 s
  EXPECT_TRUE(on(hints->MainCamera));
  EXPECT_TRUE(on(hints->MiniMapCamera));
  EXPECT_FALSE(on(hints->HintCamera));
  EXPECT_FALSE(shown("HintPannel"));
  EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(HintPanelTest, TheClickSoundsOnlyWhileSoundStateIsExactlyOne) {
  play();
  // The values 2 and -1 tell a test for exactly 1 from a test for anything but 0.
  for (const int state : {1, 0, 2, -1}) {
    SCOPED_TRACE(state);
    prefs().setInt(state::kSoundState, state);
    // Drops the sounds of earlier rounds, so the record holds only the two calls that follow.
    engine->audio().clearPlayRecord();
    hints->HintButtonPressed();
    hints->HintBuyBoxClose();
    // For state 1 both sides are false, so a sound must have played; for the others both are true,
    // so there must be none.
    EXPECT_EQ(engine->audio().played().empty(), state != 1);
  }
}

TEST_F(HintPanelTest, TheEnlargedViewScrollsWithinThePicture) {
  engine->world().findComponent<HintZoomInOut>()->ZoomInPressed();
  SceneObject* view = engine->world().find("ScrollableHint");
  ASSERT_TRUE(view->isShown());
  // A reference, so each later read sees where the view has scrolled to by then.
  const platform::Rect2& uv = view->getComponent<platform::UiRawImage>()->uvRect;
  EXPECT_FLOAT_EQ(uv.w, 0.5f);
  const float startX = uv.x;
  // The free look is still open with game time stopped, so the scrolling has to run on real time.
  engine->input().pressKey("Right");
  wait(0.2);
  EXPECT_GT(uv.x, startX);
  wait(3.0);  // held on: it stops at the picture's edge
  engine->input().releaseKey("Right");
  engine.frames(1);
  // The view is half the picture wide, so its left edge can go no further than 1 - 0.5 = 0.5.
  EXPECT_FLOAT_EQ(uv.x, 0.5f);
  // Dragging 500 to the right moves the view left over the picture, so uv.x falls from 0.5.
  view->getComponent<HintScrollView>()->onPointerDrag({platform::kMousePointerId, {}, {}, {500.0f, 0.0f}});
  EXPECT_LT(uv.x, 0.5f);  // the picture follows the pointer
}

}  // namespace
}  // namespace mz::hints
