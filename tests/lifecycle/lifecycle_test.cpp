// The energy reminder and the level's pause on leaving the application.
#include <gtest/gtest.h>

#include <string>

#include "fixtures/start_scene_fixture.h"
#include "state/pref_keys.h"

namespace mz::lifecycle {
namespace {

using platform::RecordedNotifications;

// 7200 seconds, the unit of both the request's delay and the clock's advance.
constexpr double kTwoHours = 2.0 * 60.0 * 60.0;

// Drives the reminder through pause reports and a wall clock that moves only when a test moves it,
// so hours pass without running frames.
class ReminderTest : public testing::StartSceneTest {
 protected:
  ReminderTest() : StartSceneTest("reminder") {}

  void SetUp() override {
    StartSceneTest::SetUp();
    // Set after the base SetUp, so that each test counts its due times from testing::noon().
    engine->clock().set(testing::noon());
  }
  RecordedNotifications& record() { return *outside->recordedNotifications(); }
  platform::WallTime now() { return engine->clock().now(); }
  void leave() { engine->reportAppPause(true); }
  void comeBack() { engine->reportAppPause(false); }
  void clockForward(double seconds) { engine->clock().advance(seconds); }
};

// The reminder is scheduled from every scene the player can leave.
class ReminderInEveryScene : public ReminderTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ReminderInEveryScene, LeavingSchedulesOneReminderTwoHoursLater) {
  load(GetParam());
  leave();
  ASSERT_EQ(record().entries().size(), 1u);
  const auto& reminder = record().entries().front();
  EXPECT_DOUBLE_EQ(reminder.request.delaySeconds, kTwoHours);
  EXPECT_EQ(reminder.request.title, "Energy is full");
  EXPECT_EQ(reminder.request.message, "Improve your navigation skill by Running a New Maze!");
  EXPECT_EQ(reminder.request.smallIcon, platform::SmallIcon::Star);
  EXPECT_FLOAT_EQ(reminder.request.smallIconColor.r, 0.0f);
  EXPECT_FLOAT_EQ(reminder.request.smallIconColor.g, 1.0f);
  EXPECT_FLOAT_EQ(reminder.request.smallIconColor.b, 1.0f);
  EXPECT_FLOAT_EQ(reminder.request.smallIconColor.a, 1.0f);

  // One second short of the delay, at 7199 s, nothing may show; at exactly 7200 s the reminder
  // counts as shown. The last step goes two more hours on to prove that it doesn't repeat.
  clockForward(kTwoHours - 1.0);
  EXPECT_TRUE(record().shownBy(now()).empty());
  clockForward(1.0);
  EXPECT_EQ(record().shownBy(now()).size(), 1u);
  clockForward(kTwoHours);
  EXPECT_EQ(record().shownBy(now()).size(), 1u) << "shown once";
}

INSTANTIATE_TEST_SUITE_P(Scenes, ReminderInEveryScene, ::testing::Values("StartScene", "Level_1"));

// The return comes 10 minutes in, and the clock then runs to 3 h 10 min, well past the due time.
// Both lists must be empty: the reminder was withdrawn, neither shown nor still waiting.
TEST_F(ReminderTest, ComingBackWithinMinutesWithdrawsIt) {
  load("StartScene");
  leave();
  clockForward(10.0 * 60.0);
  comeBack();
  clockForward(3.0 * 60.0 * 60.0);
  EXPECT_TRUE(record().shownBy(now()).empty());
  EXPECT_TRUE(record().pendingAt(now()).empty());
}

TEST_F(ReminderTest, LeavingTwiceKeepsOnlyTheSecondReminder) {
  load("StartScene");
  leave();
  clockForward(60.0);
  comeBack();
  clockForward(60.0);
  // This departure is 120 s after the first. Its reminder falls due at 120 + 7200 = 7320 s, while
  // one left over from the first would show at 7200 s and make the count two.
  leave();
  const platform::WallTime secondDeparture = now();
  ASSERT_EQ(record().pendingAt(now()).size(), 1u);
  EXPECT_EQ(record().pendingAt(now()).front()->sentAt, secondDeparture);
  clockForward(3.0 * 60.0 * 60.0);
  const auto shown = record().shownBy(now());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown.front()->dueAt, platform::addSeconds(secondDeparture, kTwoHours));
}

TEST_F(ReminderTest, APauseWhileOneWaitsReplacesIt) {
  load("StartScene");
  leave();
  clockForward(60.0);
  // The replacement can't rely on the resume to clear the earlier reminder; scheduling has to do
  // it.
  leave();  // a second pause report without a resume in between
  EXPECT_EQ(record().pendingAt(now()).size(), 1u);
}

class LevelPauseTest : public testing::StartSceneTest {
 protected:
  LevelPauseTest() : StartSceneTest("level-pause") {}
  void SetUp() override {
    StartSceneTest::SetUp();
    load("Level_1");
    // The pause acts only while these controls are active, so a test that leaves them hidden sees
    // no reaction.
    object("PlayerControlPannel").setActive(true);  // the level is being played
    engine->time().setTimeScale(1.0f);
  }
};

TEST_F(LevelPauseTest, LeavingMidLevelPausesItWithTheMenuOpen) {
  // Set to 1 beforehand, so that the 0 read afterwards must come from the pause report.
  engine->prefs().setInt(state::kGameIsOpen, 1);
  engine->reportAppPause(true);
  EXPECT_TRUE(object("PausePannel").activeSelf());
  EXPECT_FALSE(shown("PlayerControlPannel"));
  EXPECT_EQ(engine->time().timeScale(), 0.0f);
  EXPECT_EQ(engine->prefs().getInt(state::kGameIsOpen), 0);

  engine.frames(10);
  // Set back to 1 by hand: a return that wrote 0 again would then be noticed.
  engine->prefs().setInt(state::kGameIsOpen, 1);
  engine->reportAppPause(false);
  EXPECT_TRUE(object("PausePannel").activeSelf()) << "the player resumes from the pause menu";
  EXPECT_EQ(engine->time().timeScale(), 0.0f);
  EXPECT_EQ(engine->prefs().getInt(state::kGameIsOpen), 1) << "nothing more happens on the return";
}

TEST_F(LevelPauseTest, LeavingWhileThePlayControlsAreHiddenChangesNothing) {
  // The level-complete panel or the pause menu is up: the controls are hidden.
  object("PlayerControlPannel").setActive(false);
  // The flag and the time scale both start at 1, values a pause would turn to 0, so unchanged
  // values prove that neither report acted.
  engine->prefs().setInt(state::kGameIsOpen, 1);
  engine->reportAppPause(true);
  engine->reportAppPause(false);
  EXPECT_FALSE(object("PausePannel").activeSelf());
  EXPECT_EQ(engine->time().timeScale(), 1.0f);
  EXPECT_EQ(engine->prefs().getInt(state::kGameIsOpen), 1);
}

// Losing the focus writes 0 and regaining it writes 1, unlike the return from a pause, which
// leaves the flag alone.
TEST_F(LevelPauseTest, TheFocusKeepsTheFlagInStep) {
  engine->reportAppFocus(false);
  EXPECT_EQ(engine->prefs().getInt(state::kGameIsOpen), 0);
  engine->reportAppFocus(true);
  EXPECT_EQ(engine->prefs().getInt(state::kGameIsOpen), 1);
}

}  // namespace
}  // namespace mz::lifecycle
