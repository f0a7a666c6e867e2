// The play pieces inside the real level scene, among the other builders' parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "fixtures/engine_fixture.h"
#include "fixtures/opening_look.h"
#include "level/end_trigger.h"
#include "level/ghost_runner.h"
#include "level/time_display.h"
#include "maze/level_settings.h"
#include "maze/maze_generator.h"
#include "platform/anim/animator.h"
#include "platform/anim/locomotion.h"
#include "platform/physics/collider.h"
#include "scenes/build_list.h"
#include "state/pref_keys.h"

namespace mz::scenes {
namespace {

using platform::SceneObject;

// Loads real level scenes in a headless engine and checks how the play pieces are placed, set up
// and shown there, and how the clock and ghost behave as frames pass. SetUp registers the scenes
// and reads the level table separately, which gives the settings test its expected values. Tests
// go through load(), which also closes the opening look, and then pick up objects by name with
// find(). Time moves only when a test runs frames, so the waits below are exact sums of frame
// steps.
std::filesystem::path assetDir() {
  // Three steps up from this source file: to scenes, to tests, then to the folder that holds
  // assets. Moving the file to another depth breaks the path.
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
}

class LevelPlaySceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine.ok());
    ASSERT_TRUE(registerBuildList(*engine, assetDir()));
    const maze::LevelTableResult loaded = maze::loadLevelTable(assetDir() / "levels.json");
    // Must come before the table is dereferenced below; a failure here prints the loader's error
    // and keeps the test body from running.
    ASSERT_TRUE(loaded.table) << loaded.error;
    levels = *loaded.table;
  }
  void load(int level) {
    ASSERT_TRUE(engine->scenes().load("Level_" + std::to_string(level)));
    engine.frames(2);
    testing::closeOpeningLook(engine);
  }
  SceneObject* find(const char* name) { return engine->world().find(name); }

  testing::HeadlessEngine engine{"level-play-scene"};
  maze::LevelTable levels;
};

TEST_F(LevelPlaySceneTest, StartAndExitStandInOppositeCornersOfTheCarvedMaze) {
  for (const int n : {1, 12, 25}) {
    SCOPED_TRACE(n);
    load(n);
    const auto* maze = engine->world().findComponent<maze::MazeGenerator>();
    ASSERT_NE(maze, nullptr);
    SceneObject* start = find("StartTimeDisplay");
    SceneObject* exit = find("EndTrigger");
    SceneObject* arrow = find("EndArrow");
    ASSERT_TRUE(start && exit && arrow);
    EXPECT_EQ(maze->cellAt(start->worldPosition()), 0);
    // Cells are numbered from 0, so the last is cellCount() - 1: in a maze of 25 cells the start
    // is in cell 0 and the exit in cell 24.
    EXPECT_EQ(maze->cellAt(exit->worldPosition()), maze->cellCount() - 1);
    EXPECT_EQ(maze->cellAt(arrow->worldPosition()), maze->cellCount() - 1);
    EXPECT_GT(arrow->worldPosition().y, exit->worldPosition().y);
    for (SceneObject* volume : {start, exit, find("EndLightTrigger")}) {
      const auto* box = volume->getComponent<platform::BoxCollider>();
      ASSERT_NE(box, nullptr) << volume->name();
      EXPECT_TRUE(box->isTrigger()) << volume->name();
    }
  }
}

TEST_F(LevelPlaySceneTest, ClockAndTipWaitForTheCharacterToWalkOutOfTheStartCell) {
  for (const int n : {1, 25}) {
    SCOPED_TRACE(n);
    load(n);
    // 60 frames of 0.05 s make 3 s of play without a step taken, so a clock started by time alone
    // would show up here.
    engine.frames(60, 0.05);  // the character stands where the level put it
    const auto* clock = find("TimeDisplay")->getComponent<level::TimeDisplay>();
    ASSERT_NE(clock, nullptr);
    EXPECT_FALSE(clock->enabled());
    EXPECT_TRUE(find("TimeTip")->isShown());
  }
}

TEST_F(LevelPlaySceneTest, TheGhostWalksInTheCharactersGaitAtItsTracksSpeedAndStandsAtItsEnd) {
  // Stored before load() so that the setting is already there when the level's pieces start.
  engine->prefs().setInt(state::kGhostSett, 1);
  load(1);
  auto* runner = engine->world().findComponent<level::GhostRunner>();
  auto* clock = find("TimeDisplay")->getComponent<level::TimeDisplay>();
  ASSERT_TRUE(runner && clock && runner->Gait.get());
  // Two seconds north at 3 m/s, then a second standing.
  constexpr float kSpeed = 3.0f;
  std::vector<level::GhostSample> track;
  for (int i = 0; i <= 60; ++i) {
    // z grows by 3 m each second up to 6 m at 2 s, and min() then holds it there, so the samples
    // after that describe standing still.
    const float at = static_cast<float>(i) * level::kGhostSampleSeconds;
    track.push_back({at, {0.0f, 0.0f, kSpeed * std::min(at, 2.0f)}, 0.0f});
  }
  runner->setTrack(std::move(track));
  // Started by hand, since the character never leaves the start cell in this test and the clock
  // would otherwise stay off.
  clock->setEnabled(true);
  const platform::Animator& gait = *runner->Gait.get();
  const SceneObject* leg = find("GhostFigure")->findDescendant("LeftLeg");
  ASSERT_NE(leg, nullptr);

  engine.frames(20, 0.05);  // a second into the walk
  ASSERT_TRUE(find("GhostFigure")->isShown());
  // Held by value, so it keeps this pose while the leg goes on moving.
  const glm::quat stride = leg->localRotation();
  engine.frames(3, 0.05);
  // The gait parameter is a share of the running speed: with a RunSpeed of 6, walking at 3 m/s
  // would give 0.5. At 1.15 s the ghost is still well inside its two seconds of walking.
  EXPECT_NEAR(gait.getFloat(platform::kForwardParam), kSpeed / runner->RunSpeed, 0.02f);
  // One pose times the inverse of the other is the turn between them, and its angle is in radians:
  // 0.05 is nearly 3 degrees.
  EXPECT_GT(std::abs(glm::angle(stride * glm::inverse(leg->localRotation()))), 0.05f) << "the legs stride";

  // This brings the total to 53 frames, or 2.65 s, beyond the 2 s at which the position stops
  // changing, so the forward parameter must have fallen to almost nothing.
  engine.frames(30, 0.05);  // past the track's end
  EXPECT_LT(gait.getFloat(platform::kForwardParam), 0.02f);
}

TEST_F(LevelPlaySceneTest, EachLevelCarriesItsOwnSettings) {
  load(9);
  // Read from the level table rather than the scene, so a builder that passed on another level's
  // numbers would be caught wherever the two differ.
  const maze::LevelSettings& nine = levels.level(9);
  const auto* clock = find("TimeDisplay")->getComponent<level::TimeDisplay>();
  const auto* exit = find("EndTrigger")->getComponent<level::EndTrigger>();
  ASSERT_TRUE(clock && exit);
  EXPECT_EQ(clock->LevelNumber, 9);
  EXPECT_EQ(clock->SecondsForBonusStar, nine.SecondsForBonusStar);
  EXPECT_EQ(clock->SecondsForOneStar, nine.SecondsForOneStar);
  EXPECT_EQ(exit->CoinsForBonusStar, nine.CoinsForBonusStar);
  EXPECT_EQ(exit->CoinsForZeroStar, nine.CoinsForZeroStar);
  // The key is built from the level number, so this also catches a scene that would record its
  // result under another level.
  EXPECT_EQ(exit->Level_Num_PlayedBefore, state::levelPlayedBeforeKey(9));
}

TEST_F(LevelPlaySceneTest, PanelsAndTheLightWaitHidden) {
  load(2);
  for (const char* name : {"LevelCompletePannel", "PausePannel", "LevelSettingsPannel", "HelpPannel", "EndLight",
                           "UseAHintNotif", "LevelSelectionPannel"}) {
    // Fatal, because the next line dereferences the object.
    ASSERT_NE(find(name), nullptr) << name;
    EXPECT_FALSE(find(name)->isShown()) << name;
  }
  EXPECT_TRUE(find("PlayerControlPannel")->isShown());
  // The play controls hold the pause button and the tip; the clock, its notice and the star row
  // stand beside them, so that hiding the controls never stops the clock.
  const std::pair<const char*, const char*> pieces[] = {
      {"PauseButton", "PlayerControlPannel"}, {"TimeTip", "PlayerControlPannel"},
      {"TimeDisplay", "LevelClockPannel"},    {"InGameStarDisp", "LevelClockPannel"},
      {"UseAHintNotif", "LevelClockPannel"},
  };
  for (const auto& [name, pannel] : pieces) {
    SceneObject* object = find(name);
    ASSERT_NE(object, nullptr) << name;
    bool under = false;
    // Climbs from the object through its parents to the root, so a panel counts at any depth above
    // it. If the panel is missing, find() gives null, which no object in the loop equals, and the
    // check fails.
    for (SceneObject* o = object; o; o = o->parent()) under = under || o == find(pannel);
    EXPECT_TRUE(under) << name << " under " << pannel;
  }
  // A shared parent makes the two panels siblings, so hiding one does not hide the other.
  EXPECT_EQ(find("LevelClockPannel")->parent(), find("PlayerControlPannel")->parent());
}

}  // namespace
}  // namespace mz::scenes
