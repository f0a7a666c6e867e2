// The level-selection panel as the scenes build it: selection, opening, locks and costs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fixtures/engine_fixture.h"
#include "fixtures/progression_fixture.h"
#include "platform/anim/animator.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_query.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "progression/level_button_look.h"
#include "progression/level_opener.h"
#include "progression/lock_or_unlock_levels.h"
#include "progression/test_unlock_levels.h"
#include "scenes/level_selection_panel.h"
#include "state/pref_keys.h"

namespace mz::progression {
namespace {

using platform::SceneObject;

// A scene with a canvas, a main camera and the panel, shown; and empty scenes for the 25 levels.
void registerScenes(platform::Engine& engine) {
  // Only registers the builder; the panel is built when the scene is loaded, so values a test
  // stores before start are the ones the panel sees.
  engine.scenes().addScene("Selection", [](platform::Engine& e) {
    SceneObject& camera = e.world().create("MainCamera");
    camera.setTag("MainCamera");
    SceneObject& canvas = platform::ui::canvas(e.world(), "Canvas");
    scenes::buildLevelSelectionPannel(e, canvas, &camera).pannel->setActive(true);
  });
  // The levels are empty because the tests only ask which scene became active.
  for (int level = 1; level <= state::kLevelCount; ++level) {
    engine.scenes().addScene("Level_" + std::to_string(level), [](platform::Engine&) {});
  }
}

class LevelSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine.ok());
    registerScenes(*engine);
  }

  // Loads the panel's scene and runs its first frame, in which the panel starts.
  LevelOpener& start() {
    engine->scenes().load("Selection");
    // Applies the load right away, so that the one frame below is the panel's first.
    engine->scenes().applyPendingLoad(*engine);
    engine.frames(1);
    // The reference belongs to the scene just loaded; a test that starts again must take the new
    // one.
    return *engine->world().findComponent<LevelOpener>();
  }
  SceneObject& object(const std::string& name) {
    SceneObject* found = engine->world().find(name);
    EXPECT_TRUE(found) << name;
    return *found;
  }
  bool shown(const std::string& name) { return object(name).isShown(); }
  // Reads the object's own flag, so it can be asked of an image whose panel is hidden.
  bool active(const std::string& name) { return object(name).activeSelf(); }
  std::string text(const std::string& name) { return object(name).getComponent<platform::UiText>()->text(); }
  bool interactable(int level) {
    return object("Level_" + std::to_string(level) + "_Button").getComponent<platform::UiButton>()->interactable();
  }
  // Collects the numbers of the buttons that can be pressed, so a test can compare the whole set
  // and notice a level opened by mistake as well as one left locked.
  std::set<int> openLevels() {
    std::set<int> open;
    for (int level = 1; level <= state::kLevelCount; ++level) {
      if (interactable(level)) open.insert(level);
    }
    return open;
  }
  // A pool below the maximum would otherwise gain a step at once: the due time of a fresh store is now.
  void holdRegeneration() {
    // An hour ahead is far longer than the game time a test runs. It has to be stored before
    // start, as the pool reads it on starting up.
    prefs().setString(state::kNextEnergyTime,
                      platform::formatLocalTime(platform::addSeconds(engine->clock().now(), 3600)));
  }
  // Runs frames of 1/60 s for about `seconds` of game time.
  void run(double seconds) { engine.frames(static_cast<int>(seconds * 60.0 + 0.5)); }
  platform::PrefStore& prefs() { return engine->prefs(); }

  testing::HeadlessEngine engine{"level-selection"};
  testing::LogCapture log;
};

struct StartCase {
  const char* name;
  // Without a value the key is left unset, which must behave differently from a stored 0.
  std::optional<int> levelCompleteNumber;
  const char* selected;  // "LevelName" after start-up; empty when nothing was selected
};

TEST_F(LevelSelectionTest, StartUpSelectsTheLevelAfterTheLastConfirmedOne) {
  const StartCase cases[] = {
      {"new player", std::nullopt, "Level_1"},
      {"after level 7", 7, "Level_8"},
      {"after level 24", 24, "Level_25"},
      {"after the last level", 25, ""},
      {"zero", 0, ""},
      {"negative", -3, ""},
      {"above 25", 26, ""},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case has its own engine and store, because a level name left by an earlier case would
    // hide that nothing was selected.
    testing::HeadlessEngine fresh{"level-selection-start"};
    registerScenes(*fresh);
    if (c.levelCompleteNumber) fresh->prefs().setInt(state::kLevelCompleteNumber, *c.levelCompleteNumber);
    fresh->scenes().load("Selection");
    fresh->scenes().applyPendingLoad(*fresh);
    fresh.frames(1);
    EXPECT_EQ(fresh->prefs().getString(state::kLevelName), c.selected);
    // The play control is there only when a level is selected. After level 25 the next would be
    // 26, which does not exist, so it stays away.
    EXPECT_EQ(fresh->world().find("LevelOpenerButton")->activeSelf(), *c.selected != '\0');
  }
}

TEST_F(LevelSelectionTest, NewPlayerSeesLevelOneNeverCompleted) {
  start();
  // A level never completed costs 20, and start-up already selects level 1.
  EXPECT_EQ(prefs().getInt(state::kEnergyToBeUsed), 20);
  EXPECT_TRUE(shown("LevelNotPlayedInfoBox"));
  EXPECT_FALSE(shown("LevelPlayedInfoBox"));
  EXPECT_EQ(text("LevelNumberUnplayedLevel"), "Level 1");
  EXPECT_EQ(text("BestTimeDisp"), "00:00");
  for (const char* star : {"OneStar", "TwoStar", "ThreeStar", "BonusStar"}) EXPECT_FALSE(active(star)) << star;
  EXPECT_FALSE(shown("LodaingPannel"));
  EXPECT_TRUE(log.has("EnergyToBeUsed:SetTo 20"));
}

TEST_F(LevelSelectionTest, ConfirmingALevelCompleteSelectsTheFinishedLevel) {
  prefs().setInt(state::kLevelCompleteNumber, 7);
  LevelOpener& opener = start();
  EXPECT_EQ(prefs().getString(state::kLevelName), "Level_8");
  // Called by its action name, the way a button in the scene would reach it; the second call below
  // goes to the method directly.
  opener.actions().call("LevelCompleteOkButtonPressed");
  EXPECT_EQ(prefs().getString(state::kLevelName), "Level_7");
  // A number above the last level must leave the earlier selection as it is.
  prefs().setInt(state::kLevelCompleteNumber, 26);
  opener.LevelCompleteOkButtonPressed();
  EXPECT_EQ(prefs().getString(state::kLevelName), "Level_7");
}

TEST_F(LevelSelectionTest, EveryLevelButtonSelectsItsOwnLevel) {
  // With the last level confirmed, start-up selects nothing, so every name read below comes from a
  // click.
  prefs().setInt(state::kLevelCompleteNumber, 25);
  start();
  for (int level = 1; level <= state::kLevelCount; ++level) {
    auto* button = object("Level_" + std::to_string(level) + "_Button").getComponent<platform::UiButton>();
    // Most of these buttons are locked in an empty store, so each is opened by hand before its
    // click.
    button->setInteractable(true);
    button->click();
    EXPECT_EQ(prefs().getString(state::kLevelName), "Level_" + std::to_string(level));
  }
}

TEST_F(LevelSelectionTest, StarImagesFollowTheBestRating) {
  // The row is the stored rating, the column the star image. A rating outside 0 to 4 shows no
  // star, like a level never rated.
  const std::vector<std::vector<bool>> shownFor = {
      {false, false, false, false},  // 0
      {true, false, false, false},  {true, true, false, false},
      {true, true, true, false},    {true, true, true, true},  // 4: three stars and the bonus star
      {false, false, false, false},                            // 5 is no rating
  };
  LevelOpener& opener = start();
  const char* const stars[] = {"OneStar", "TwoStar", "ThreeStar", "BonusStar"};
  for (size_t best = 0; best < shownFor.size(); ++best) {
    // The rating is read during the selection, so it is stored first and the same level is then
    // selected again.
    prefs().setInt(state::levelBestStarsKey(3), static_cast<int32_t>(best));
    opener.LevelSelected(3);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(active(stars[i]), shownFor[best][i]) << "best " << best << " " << stars[i];
  }
  prefs().setInt(state::levelBestStarsKey(3), -1);
  opener.LevelSelected(3);
  for (const char* star : stars) EXPECT_FALSE(active(star));
}

struct TimeCase {
  float minutes;
  float seconds;
  const char* text;
};

TEST(BestTimeText, RoundsEachPartHalfAwayFromZero) {
  // 2.5 s gives 03 and not 02, so halves are not rounded to the even number. 59.6 s gives 60 with
  // nothing carried into the minutes, because the two parts are rounded separately.
  const TimeCase cases[] = {
      {1.0f, 7.6f, "01:08"},  {0.0f, 0.0f, "00:00"},    {12.0f, 59.4f, "12:59"}, {2.0f, 2.5f, "02:03"},
      {0.0f, 0.49f, "00:00"}, {123.0f, 5.0f, "123:05"}, {0.0f, 59.6f, "00:60"},  // the pattern, not a clock
  };
  for (const TimeCase& c : cases)
    EXPECT_EQ(bestTimeText(c.minutes, c.seconds), c.text) << c.minutes << " " << c.seconds;
  // Written out in full, the two numbers would take 39 and 40 characters, so a text under 64 shows
  // that the values are limited before they are printed.
  EXPECT_EQ(bestTimeText(3e38f, -3e38f).size() < 64, true);  // damaged values stay a short text
}

TEST_F(LevelSelectionTest, SelectionShowsTheBestTimeOfTheLevel) {
  prefs().setFloat(state::levelBestMinuitsKey(4), 1.0f);
  prefs().setFloat(state::levelBestSecondsKey(4), 7.6f);
  start().LevelSelected(4);
  EXPECT_EQ(text("BestTimeDisp"), "01:08");
}

TEST_F(LevelSelectionTest, OpeningWithAPoolEqualToTheCostLoadsTheLevel) {
  // Exactly the price of level 1. Equal has to be enough, and the pool ends at 0.
  prefs().setInt(state::kTotalEnergy, 20);
  holdRegeneration();
  LevelOpener& opener = start();
  ASSERT_EQ(prefs().getInt(state::kEnergyToBeUsed), 20);
  opener.OpenLevel();
  // The camera's animation begins at the press, before anything is paid.
  auto* camera = object("MainCamera").getComponent<platform::Animator>();
  EXPECT_TRUE(camera->enabled());
  EXPECT_TRUE(camera->isInState("MainCameraPlayLevelAnim"));

  // Traces the two waits. The loading panel appears and the energy is taken together, between 0.8
  // and 0.9 s after the press. The level is loaded between 4.8 and 4.9 s, so nothing has been paid
  // if the first wait never ends.
  run(0.8);
  EXPECT_FALSE(shown("LodaingPannel"));
  EXPECT_EQ(prefs().getInt(state::kTotalEnergy), 20);
  run(0.1);
  EXPECT_TRUE(shown("LodaingPannel"));
  EXPECT_EQ(prefs().getInt(state::kTotalEnergy), 0);
  EXPECT_TRUE(log.has("EnergyUsed:EnergyLeft is=0"));

  run(3.9);
  EXPECT_EQ(engine->scenes().activeName(), "Selection");
  run(0.1);
  EXPECT_EQ(engine->scenes().activeName(), "Level_1");
}

TEST_F(LevelSelectionTest, ASecondPressWhileTheLevelLoadsPaysNothingMore) {
  prefs().setInt(state::kTotalEnergy, 100);
  prefs().setInt(state::kTotalEnergyStars, 6);
  LevelOpener& opener = start();
  opener.OpenLevel();
  // Still inside the first wait, before the first press has been paid for.
  run(0.5);
  opener.OpenLevel();
  // The star route must be refused as well, or the level would be paid for twice in two
  // currencies.
  opener.OpenLevelWithEnergyStar();
  run(1.0);
  // One payment of 20 from 100.
  EXPECT_EQ(prefs().getInt(state::kTotalEnergy), 80);
  EXPECT_EQ(prefs().getInt(state::kTotalEnergyStars), 6);
}

TEST_F(LevelSelectionTest, TheWaitsStandStillWhileTheGameIsPaused) {
  LevelOpener& opener = start();
  opener.OpenLevel();
  // Frames keep running at a time scale of 0, but game time does not advance, and the waits are
  // counted in game time.
  engine->time().setTimeScale(0.0f);
  run(10.0);
  EXPECT_FALSE(shown("LodaingPannel"));
  engine->time().setTimeScale(1.0f);
  // The full 4.9 s have to pass after the pause ends, as the ten seconds before counted for
  // nothing.
  run(4.9);
  EXPECT_EQ(engine->scenes().activeName(), "Level_1");
}

TEST_F(LevelSelectionTest, TheSceneLoadedIsTheOneNamedWhenThePlayControlWasUsed) {
  prefs().setInt(state::kLevelCompleteNumber, 1);  // selects level 2, which costs 20
  LevelOpener& opener = start();
  opener.OpenLevel();
  // Past the end of the first wait, when the cost has been read, and well before the second one
  // ends.
  run(0.9);
  prefs().setInt(state::kEnergyToBeUsed, 10);       // read at the first wait's end: too late
  prefs().setString(state::kLevelName, "Level_3");  // the name was taken at the press
  run(4.0);
  EXPECT_EQ(engine->scenes().activeName(), "Level_2");
  // The 20 read earlier was taken; a cost of 10 would have left 90.
  EXPECT_EQ(prefs().getInt(state::kTotalEnergy), 80);
}

TEST_F(LevelSelectionTest, TooLittleEnergyOffersTheEnergyStars) {
  // One short of the cost.
  prefs().setInt(state::kTotalEnergy, 19);
  holdRegeneration();
  LevelOpener& opener = start();
  opener.OpenLevel();
  EXPECT_FALSE(shown("LevelNotPlayedInfoBox"));
  EXPECT_FALSE(shown("LevelPlayedInfoBox"));
  EXPECT_TRUE(shown("UseStarBox"));
  // Longer than the 4.9 s an opening takes, so an opening begun by mistake would have loaded the
  // level by now.
  run(5.0);
  EXPECT_EQ(engine->scenes().activeName(), "Selection");
  EXPECT_EQ(prefs().getInt(state::kTotalEnergy), 19);
  EXPECT_EQ(text("textEnergy"), "19");

  opener.LevelSelected(1);  // selecting again puts the info box back
  EXPECT_FALSE(shown("UseStarBox"));
  EXPECT_TRUE(shown("LevelNotPlayedInfoBox"));
}

struct StarCase {
  int stars;
  bool opens;
  int left;
};

TEST_F(LevelSelectionTest, ThreeEnergyStarsOpenTheLevelAtOnce) {
  // The exact price, one star short, and more than enough: 7 - 3 leaves 4. A refused attempt takes
  // no stars.
  for (const StarCase c : {StarCase{3, true, 0}, StarCase{2, false, 2}, StarCase{7, true, 4}}) {
    SCOPED_TRACE(c.stars);
    log.clear();
    prefs().setInt(state::kTotalEnergy, 0);
    holdRegeneration();
    prefs().setInt(state::kTotalEnergyStars, c.stars);
    LevelOpener& opener = start();
    // With an empty pool this press brings up the box that offers the stars, as a player would
    // reach it.
    opener.OpenLevel();
    opener.OpenLevelWithEnergyStar();
    EXPECT_EQ(prefs().getInt(state::kTotalEnergyStars), c.left);
    EXPECT_EQ(shown("NotEnoughStars"), !c.opens);
    EXPECT_EQ(shown("UseStarBox"), c.opens);
    EXPECT_EQ(log.has("EnergyStars:Not Enough Stars"), !c.opens);
    // A single frame is enough, since the star route has no waits.
    engine.frames(1);
    EXPECT_EQ(engine->scenes().activeName(), c.opens ? "Level_1" : "Selection");
    // The stars pay for the level on their own; the energy pool is not touched.
    EXPECT_EQ(prefs().getInt(state::kTotalEnergy), 0);
  }
}

struct LockCase {
  const char* name;
  std::vector<std::pair<int, int>> flags;  // level, completion flag
  std::set<int> open;
};

TEST_F(LevelSelectionTest, ButtonsOpenWhenThePreviousLevelWasCompleted) {
  // A level opens when the flag of the one before it is exactly 1, and level 1 is open in every
  // case. So completing level 9 alone opens 10 but not 9 itself, and a flag of 2 opens nothing.
  const LockCase cases[] = {
      {"new player", {}, {1}},
      {"levels 1 to 5", {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}, {1, 2, 3, 4, 5, 6}},
      {"level 9 alone", {{9, 1}}, {1, 10}},
      {"a flag of 2", {{3, 2}}, {1}},
      {"the last level opens nothing more", {{25, 1}}, {1}},
  };
  for (const LockCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one store, so the flags of the case before are cleared first.
    for (int level = 1; level <= state::kLevelCount; ++level) prefs().setInt(state::levelPlayedBeforeKey(level), 0);
    for (const auto& [level, flag] : c.flags) prefs().setInt(state::levelPlayedBeforeKey(level), flag);
    // The scene is built anew for each case, because checking the locks again does not close a
    // button that is already open.
    start();
    EXPECT_EQ(openLevels(), c.open);
  }
}

TEST_F(LevelSelectionTest, LockIconsFollowTheButtons) {
  // Completing level 1 opens level 2, which makes level 3 the first that still shows its lock.
  prefs().setInt(state::levelPlayedBeforeKey(1), 1);
  start();
  EXPECT_FALSE(object("Level_1_Button").findChild("Lock")->activeSelf());
  EXPECT_FALSE(object("Level_2_Button").findChild("Lock")->activeSelf());
  EXPECT_TRUE(object("Level_3_Button").findChild("Lock")->activeSelf());
}

// A locked tile answers a press: it shakes about its place with its lock grown, then settles;
// nothing is selected. An open tile's number is not dimmed.
TEST_F(LevelSelectionTest, APressOnALockedTileShakesItAndPopsItsLock) {
  start();
  SceneObject& tile = object("Level_3_Button");
  SceneObject& lock = *tile.findChild("Lock");
  EXPECT_FLOAT_EQ(tile.findChild("Label")->opacity(), kLockedNumberOpacity);
  EXPECT_FLOAT_EQ(object("Level_1_Button").findChild("Label")->opacity(), 1.0f);
  // The resting place is read before the press, since the shake moves the tile.
  const glm::vec2 rest = tile.getComponent<platform::UiRect>()->anchoredPosition();
  const std::string selected = prefs().getString(state::kLevelName);

  const glm::vec2 at = platform::screenCenter(tile);
  // The press goes through the pointer and not through click, so it takes the same way as a real
  // one and reaches a button that is not interactable.
  engine->ui().pointerDown(platform::kMousePointerId, at);
  engine->ui().pointerUp(platform::kMousePointerId, at);
  // Keeps the widest swing over six frames, a tenth of a second, because any single frame may
  // catch the tile on its way through the centre.
  float widest = 0.0f;
  for (int frame = 0; frame < 6; ++frame) {
    engine.frames(1);
    widest = std::max(widest, std::abs(tile.getComponent<platform::UiRect>()->anchoredPosition().x - rest.x));
  }
  EXPECT_GT(widest, 2.0f) << "the tile swings";
  EXPECT_GT(lock.localScale().x, 1.05f) << "the lock has popped";
  EXPECT_TRUE(lock.activeSelf());

  run(kLockedShakeSeconds + 0.1);
  // Compared exactly and not nearly: a remainder left after each shake would let repeated presses
  // push the tile out of place.
  EXPECT_EQ(tile.getComponent<platform::UiRect>()->anchoredPosition(), rest);
  EXPECT_FLOAT_EQ(lock.localScale().x, 1.0f);
  EXPECT_EQ(prefs().getString(state::kLevelName), selected) << "a locked level is not selected";
}

TEST_F(LevelSelectionTest, FewerCompletedLevelsFromTheCloudLeaveOpenButtonsOpen) {
  for (int level = 1; level <= 5; ++level) prefs().setInt(state::levelPlayedBeforeKey(level), 1);
  start();
  // By the flags alone only levels 1 to 3 would now be open.
  for (int level = 3; level <= 5; ++level) prefs().setInt(state::levelPlayedBeforeKey(level), 0);
  engine->world().findComponent<LockOrUnlockLevels>()->actions().call("CheckAllLockState");
  // Buttons 4 to 6 stay open, because the check opens buttons but never closes one within a
  // running scene.
  EXPECT_EQ(openLevels(), (std::set<int>{1, 2, 3, 4, 5, 6}));
}

struct CostCase {
  int flag;
  int cost;  // -1: unchanged from the earlier selection
  const char* box;
  const char* label;
};

TEST_F(LevelSelectionTest, CostAndInfoBoxFollowTheCompletionFlag) {
  const CostCase cases[] = {
      {1, 10, "LevelPlayedInfoBox", "LevelNumberPlayedLevel"},
      {0, 20, "LevelNotPlayedInfoBox", "LevelNumberUnplayedLevel"},
      {2, -1, nullptr, nullptr},
  };
  LevelOpener& opener = start();  // level 1 selected: 20, the box for a new level
  for (const CostCase& c : cases) {
    SCOPED_TRACE(c.flag);
    // Puts every case back to the same state: level 1 was never completed, so the cost is 20 and
    // the box for a new level is shown.
    opener.LevelSelected(1);
    // Both labels are joined so that a change to either one is noticed.
    const std::string before = text("LevelNumberPlayedLevel") + text("LevelNumberUnplayedLevel");
    const bool playedShown = shown("LevelPlayedInfoBox");
    prefs().setInt(state::levelPlayedBeforeKey(12), c.flag);
    opener.LevelSelected(12);
    if (c.box) {
      EXPECT_EQ(prefs().getInt(state::kEnergyToBeUsed), c.cost);
      EXPECT_TRUE(shown(c.box));
      EXPECT_EQ(text(c.label), "Level 12");
    } else {
      // A flag that is neither 0 nor 1 changes neither cost nor box, so the 20 of level 1 remains.
      EXPECT_EQ(prefs().getInt(state::kEnergyToBeUsed), 20);
      EXPECT_EQ(shown("LevelPlayedInfoBox"), playedShown);
      EXPECT_EQ(text("LevelNumberPlayedLevel") + text("LevelNumberUnplayedLevel"), before);
    }
  }
}

TEST_F(LevelSelectionTest, OnlyLevelsOneAndTwoLogTheirCost) {
  LevelOpener& opener = start();
  for (int level : {1, 2, 3, 25}) {
    // Start-up has already logged the cost of level 1, so the log is emptied before each
    // selection.
    log.clear();
    opener.LevelSelected(level);
    EXPECT_EQ(log.has("EnergyToBeUsed:SetTo"), level <= 2) << level;
  }
}

TEST_F(LevelSelectionTest, DeveloperAidsNeedTheDevFlag) {
  start();
  EXPECT_EQ(engine->world().findComponent<TestUnlockLevels>(), nullptr);
}

TEST(LevelSelectionDevTools, UnlockAndLockAllReloadTheScene) {
  // Builds its own engine, as the developer flag has to be in the options before the engine is
  // constructed.
  platform::EngineOptions options = testing::headlessOptions("level-selection-dev");
  options.devTools = true;
  platform::Engine engine(options);
  ASSERT_TRUE(engine.init());
  registerScenes(engine);
  // Two frames let a requested load take effect and the new panel start. Both aids reload the
  // scene, so this is run again after each.
  const auto startSelection = [&engine] {
    engine.frame(1.0 / 60.0);
    engine.frame(1.0 / 60.0);
  };
  engine.scenes().load("Selection");
  startSelection();
  TestUnlockLevels* aid = engine.world().findComponent<TestUnlockLevels>();
  ASSERT_TRUE(aid);
  aid->actions().call("UnlockAllLevels");
  startSelection();
  // Starts at 2, as level 1 is open whether or not the aid worked.
  for (int level = 2; level <= state::kLevelCount; ++level) {
    EXPECT_TRUE(engine.world()
                    .find("Level_" + std::to_string(level) + "_Button")
                    ->getComponent<platform::UiButton>()
                    ->interactable());
  }
  // The aid is looked up again, because the reload replaced the scene the earlier pointer came
  // from.
  engine.world().findComponent<TestUnlockLevels>()->LockAllLevels();
  startSelection();
  for (int level = 1; level <= state::kLevelCount; ++level)
    EXPECT_EQ(engine.prefs().getInt(state::levelPlayedBeforeKey(level)), 0);
  // Closed again although it was open before: the reload builds new buttons, and these read the
  // cleared flags.
  EXPECT_FALSE(engine.world().find("Level_2_Button")->getComponent<platform::UiButton>()->interactable());
  engine.shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(options.dataDir, ignored);
}

}  // namespace
}  // namespace mz::progression
