/*
 * Checks a level's clock, the trigger that starts it and the row of stars that shows its result.
 * Each frame the clock turns its play time into a minutes and seconds text and a star count, which
 * it stores in the preferences; the star row reads the count from there, so the two share no
 * pointer. The clock tests mostly set the time by hand and run one frame, while the trigger tests
 * let game time pass. Saving a finish compares it with the stored best for that level, so those
 * tests write the best first, then show the finish, then save.
 */
#include <gtest/gtest.h>

#include "cloud/cloud_ones_services.h"
#include "fixtures/play_fixture.h"
#include "fixtures/progression_fixture.h"
#include "level/in_game_star_disp.h"
#include "level/start_time_display.h"
#include "level/time_display.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip_factory.h"
#include "platform/ui/ui_text.h"
#include "state/pref_keys.h"

namespace mz::level {
namespace {

using platform::SceneObject;
using platform::UiText;

class ClockTest : public testing::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    cloud::ensureCloudOnesServices(world());
    SceneObject& clockObject = world().create("TimeDisplay");
    clockText = &clockObject.addComponent<UiText>();
    clock = &clockObject.addComponent<TimeDisplay>();
    clock->LevelNumber = 1;
    setLimits(20, 30, 45, 60);
    notice = &world().create("UseAHintNotif");
    notice->setActive(false);
    clock->UseAHintNotif = notice->ref();
    // A second text that gets the same time as the clock's own; the reading test checks both.
    panelTime = &world().create("LCPYourTime").addComponent<UiText>();
    clock->LCPYourTime = panelTime;
  }

  // The limits are whole seconds, rise as the stars fall, and include their own second: with a
  // bonus limit of 20, 20.0 s still earns four stars and 20.5 s earns three.
  void setLimits(int bonus, int three, int two, int one) {
    clock->SecondsForBonusStar = bonus;
    clock->SecondsForThreeStar = three;
    clock->SecondsForTwoStar = two;
    clock->SecondsForOneStar = one;
  }

  // The clock's frame at `seconds` of play.
  void showAt(float seconds) {
    // The frame must add no time of its own: the rows at exactly 20, 30, 45 and 60 s would
    // otherwise fall just past their limit and lose a star.
    clock->theTime = seconds;
    standingFrame();
  }

  TimeDisplay* clock = nullptr;
  UiText* clockText = nullptr;
  UiText* panelTime = nullptr;
  SceneObject* notice = nullptr;
};

// The notice is shown at three stars and at none, hidden at two, and left alone at four and at
// one. That is why it stays hidden at 59.9 s and comes back at 60.5 s.
TEST_F(ClockTest, StarCountFollowsTheLimitsAndTheNoticeComesGoesAndComesBack) {
  struct Case {
    float seconds;
    int stars;
    bool noticeShown;
  };
  // One run through the limits 20/30/45/60: the notice keeps its state where a row leaves it.
  const Case run[] = {{5.0f, 4, false},  {20.0f, 4, false}, {20.5f, 3, true},  {30.0f, 3, true}, {30.5f, 2, false},
                      {45.0f, 2, false}, {59.9f, 1, false}, {60.0f, 1, false}, {60.5f, 0, true}, {400.0f, 0, true}};
  for (const Case& c : run) {
    showAt(c.seconds);
    EXPECT_EQ(prefs().getInt(state::kThisLevelStar), c.stars) << c.seconds;
    EXPECT_EQ(clock->ThisLevelStar, c.stars) << c.seconds;
    EXPECT_EQ(notice->activeSelf(), c.noticeShown) << c.seconds;
  }
}

TEST_F(ClockTest, BonusAndOneStarRowsLeaveTheNoticeAsItIs) {
  notice->setActive(true);
  showAt(10.0f);
  EXPECT_TRUE(notice->activeSelf());
  showAt(50.0f);  // from 2 stars' hiding to 1 star: still hidden
  notice->setActive(true);
  // 55 s lies between the limits of 45 and 60, so it earns one star, and the notice put up by hand
  // must survive the frame.
  showAt(55.0f);
  EXPECT_TRUE(notice->activeSelf());
}

TEST_F(ClockTest, TimeReadsMinutesAndSecondsRoundedWithoutEverShowingSixtySeconds) {
  struct Case {
    float seconds;
    const char* shown;
  };
  // The total is rounded before it is split, so the carry reaches the minutes: 59.6 rounds to 60
  // and reads 01:00, and 119.7 reads 02:00 rather than 01:60. 3599.6 rounds to 3600, a full hour,
  // and reads 00:00.
  const Case cases[] =
      {
          {0.0f, "00:00"},   {0.4f, "00:00"},    {0.5f, "00:01"},    {9.4f, "00:09"},
          {59.4f, "00:59"},  {59.6f, "01:00"},   {67.6f, "01:08"},   {119.7f, "02:00"},
          {754.2f, "12:34"}, {3599.4f, "59:59"}, {3599.6f, "00:00"},  // the carry wraps like the hour does
      };
  for (const Case& c : cases) {
    showAt(c.seconds);
    EXPECT_EQ(clockText->text(), c.shown) << c.seconds;
    EXPECT_EQ(panelTime->text(), c.shown) << c.seconds;
    // The two strings are kept already padded to two digits, so joining them gives the shown text.
    EXPECT_EQ(clock->StrMinutes + ":" + clock->StrSeconds, c.shown) << c.seconds;
  }
}

TEST_F(ClockTest, ClockWrapsAfterAnHourAndCountsStarsFromTheWrappedTime) {
  // 3625 s wraps to 25 s, between the limits of 20 and 30, hence three stars; the unwrapped time
  // would earn none.
  showAt(3600.0f + 25.0f);
  EXPECT_EQ(clockText->text(), "00:25");
  EXPECT_FLOAT_EQ(clock->minutes, 0.0f);
  EXPECT_EQ(prefs().getInt(state::kThisLevelStar), 3);
}

TEST_F(ClockTest, ClockRunsInGameTimeAndStandsStillAtTimeScaleZero) {
  engine.frames(30, 0.1);  // 3 s of game time
  // The tolerance is for the rounding that builds up when 0.1 is added thirty times in floating
  // point.
  EXPECT_NEAR(clock->theTime, 3.0f, 1e-3f);
  time().setTimeScale(0.0f);
  engine.frames(30, 0.1);
  EXPECT_NEAR(clock->theTime, 3.0f, 1e-3f);
  EXPECT_EQ(clockText->text(), "00:03");
  time().setTimeScale(1.0f);
  engine.frames(10, 0.1);
  EXPECT_NEAR(clock->theTime, 4.0f, 1e-3f);
}

TEST_F(ClockTest, SpeedScalesTheClock) {
  clock->speed = 2.0f;
  engine.frames(10, 0.1);
  EXPECT_NEAR(clock->theTime, 2.0f, 1e-3f);
}

TEST_F(ClockTest, ClockReadsTheStoredBestEveryFrame) {
  showAt(1.0f);
  // Stored after a frame has already run, so a clock that read its best only at the start would
  // miss these values.
  prefs().setFloat(state::levelBestMinuitsKey(1), 2.0f);
  prefs().setFloat(state::levelBestSecondsKey(1), 7.5f);
  standingFrame();
  EXPECT_FLOAT_EQ(clock->BestMinuits, 2.0f);
  EXPECT_FLOAT_EQ(clock->BestSeconds, 7.5f);
}

// A finish against what was stored before: the best time is replaced only by a strictly faster
// one (a stored best under one whole second counts as none), the best stars are only raised, and
// every finish is submitted in whole seconds.
TEST_F(ClockTest, SaveLevelDataKeepsTheBestAndSubmitsEveryFinish) {
  // The split need not be normal: 0 minutes and 75.4 seconds is the same time as 1 minute and 15.4
  // seconds, so bests must be compared by their total.
  struct Best {
    float minutes;
    float seconds;
    int stars;
  };
  struct Case {
    const char* what;
    int level;
    Best stored;
    float finish;
    Best saved;
    // Submitted seconds are cut, not rounded as the display is: 67.9 s is submitted as 67, though
    // the clock would read 01:08.
    int submitted;
  };
  // Limits 20/30/45/80: 75.4 s earns one star, 10 s the bonus star.
  const Case cases[] = {
      {"first finish", 1, {0, 0, 0}, 75.4f, {1, 15.4f, 1}, 75},
      {"equal finish stored in another split", 1, {0, 75.4f, 1}, 75.4f, {0, 75.4f, 1}, 75},
      {"a tenth faster", 1, {0, 75.4f, 1}, 75.3f, {1, 15.3f, 1}, 75},
      {"slower finish", 1, {1, 7.9f, 1}, 200.0f, {1, 7.9f, 1}, 200},
      {"best under one second", 1, {0, 0.6f, 0}, 100.0f, {1, 40.0f, 0}, 100},
      {"fewer stars than the best", 1, {2, 0, 3}, 50.0f, {0, 50.0f, 3}, 50},
      {"more stars than the best", 1, {2, 0, 3}, 10.0f, {0, 10.0f, 4}, 10},
      {"another level", 3, {0, 0, 0}, 67.9f, {1, 7.9f, 1}, 67},
  };
  // The one-star limit goes up from the fixture's 60. With 60, a finish of 75.4 s would earn no
  // star and the first row would save 0.
  setLimits(20, 30, 45, 80);
  testing::LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All three stored values are written for every row, so no row inherits what the one before
    // saved. Time and stars are kept apart: 50 s beats a best of two minutes but earns only two
    // stars, so the three stored stars stay.
    prefs().setFloat(state::levelBestMinuitsKey(c.level), c.stored.minutes);
    prefs().setFloat(state::levelBestSecondsKey(c.level), c.stored.seconds);
    prefs().setInt(state::levelBestStarsKey(c.level), c.stored.stars);
    clock->LevelNumber = c.level;
    clock->onStart();  // the keys of the level
    // Several rows submit the same level and seconds, so without clearing, a line logged by an
    // earlier row would pass for this one's.
    log.clear();
    // The frame at the finish comes before the save, so the star count in the preferences is the
    // one this finish earned.
    showAt(c.finish);
    clock->SaveLevelData();
    EXPECT_NEAR(prefs().getFloat(state::levelBestMinuitsKey(c.level)), c.saved.minutes, 1e-4f);
    EXPECT_NEAR(prefs().getFloat(state::levelBestSecondsKey(c.level)), c.saved.seconds, 1e-4f);
    EXPECT_EQ(prefs().getInt(state::levelBestStarsKey(c.level)), c.saved.stars);
    EXPECT_EQ(clock->BestTotalSecondsLeaderboard, c.submitted);
    EXPECT_TRUE(
        log.has("LeaderBoardSelector level " + std::to_string(c.level) + " seconds " + std::to_string(c.submitted)));
  }
}

class StartTriggerTest : public testing::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    // This clock gets no texts, limits or notice; these tests look only at whether it runs and at
    // its time.
    clock = &world().create("TimeDisplay").addComponent<TimeDisplay>();
    clock->setEnabled(false);
    tip = &world().create("TimeTip");
    closing = &tip->addComponent<platform::Animator>();
    closing->addState("CloseTimeTipAnim", platform::panelExitClip());
    // Clock and closing animation both start disabled, and enabling them is the trigger's work.
    closing->setEnabled(false);
    start = &world().create("StartTimeDisplay");
    auto& trigger = start->addComponent<StartTimeDisplay>();
    trigger.TimeDisplay = clock;
    trigger.TimeTip = tip->ref();
    trigger.CloseTimeTipAnim = closing;
    character = &world().create("Player");
    engine.frames(1);
  }
  void enter() { world().dispatchTriggerEntered(*start, *character); }

  TimeDisplay* clock = nullptr;
  SceneObject* tip = nullptr;
  platform::Animator* closing = nullptr;
  SceneObject* start = nullptr;
  SceneObject* character = nullptr;
};

TEST_F(StartTriggerTest, EnteringStartsTheClockAndClosesTheTipHalfASecondOfGameTimeLater) {
  engine.frames(5, 0.1);
  EXPECT_FLOAT_EQ(clock->theTime, 0.0f);  // off until the trigger fires
  enter();
  EXPECT_TRUE(clock->enabled());
  EXPECT_TRUE(closing->enabled());
  // 0.4 s into the wait of 0.5 s, so the tip must still be up.
  engine.frames(4, 0.1);
  EXPECT_TRUE(tip->activeSelf());
  time().setTimeScale(0.0f);  // paused: the wait is game time
  engine.frames(20, 0.1);
  EXPECT_TRUE(tip->activeSelf());
  time().setTimeScale(1.0f);
  // Brings the game time since the entry to 0.6 s. One frame would land right on 0.5 s, where
  // rounding could decide the result.
  engine.frames(2, 0.1);
  EXPECT_FALSE(tip->activeSelf());
}

TEST_F(StartTriggerTest, EnteringAgainLeavesTheRunningClockAlone) {
  enter();
  engine.frames(20, 0.1);
  const float running = clock->theTime;
  EXPECT_GT(running, 1.5f);
  enter();
  engine.frames(1, 0.1);
  // Only the one frame of 0.1 s is added, so the second entry neither reset the clock nor sped it
  // up.
  EXPECT_NEAR(clock->theTime, running + 0.1f, 1e-3f);
}

TEST(StarRow, FollowsThisLevelStarAndIgnoresOtherValues) {
  testing::HeadlessEngine engine("star-row");
  ASSERT_TRUE(engine.ok());
  platform::World& world = engine->world();
  auto& row = world.create("InGameStarDisp").addComponent<InGameStarDisp>();
  SceneObject* stars[4];
  const char* names[] = {"FirstStar", "SecondStar", "ThirdStar", "BonusStar"};
  for (int i = 0; i < 4; ++i) stars[i] = &world.create(names[i]);
  row.FirstStar = stars[0]->ref();
  row.SecondStar = stars[1]->ref();
  row.ThirdStar = stars[2]->ref();
  row.BonusStar = stars[3]->ref();

  struct Case {
    int stored;
    int shown;  // how many stars from the first are shown
  };
  // The order of the rows matters, because a value outside 0 to 4 leaves the row as it was: 7 and
  // -1 come after 0 and show nothing, while 9 comes after 2 and keeps two stars.
  const Case cases[] = {{4, 4}, {3, 3}, {2, 2}, {1, 1}, {0, 0}, {7, 0}, {-1, 0}, {2, 2}, {9, 2}};
  for (const Case& c : cases) {
    engine->prefs().setInt(state::kThisLevelStar, c.stored);
    engine.frames(1);
    // Stars fill from the first, so a stored 2 shows indexes 0 and 1, and the bonus star at index
    // 3 appears only for 4.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(stars[i]->activeSelf(), i < c.shown) << c.stored << " star " << i;
  }
}

}  // namespace
}  // namespace mz::level
