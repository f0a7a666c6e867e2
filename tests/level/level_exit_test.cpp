/*
 * Checks what happens when the character reaches a level's exit: the payment by star count, the
 * timed reveal of stars and sounds, the switch from play controls to completion panel, the light
 * near the exit, and the arrow's movement. Trigger events are dispatched directly, so no case has
 * to walk the character through the maze. The star count and balances are put into the preference
 * store first, then the exit is entered, and the results are read from the store, the panel texts
 * and a recorded timeline. The exit pays once per visit, so a case that wants another payment has
 * to load the level again.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

#include "fixtures/level_play_fixture.h"
#include "level/end_arrow_animation_controler.h"
#include "level/end_trigger.h"
#include "level/time_display.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/ui_text.h"
#include "state/pref_keys.h"

namespace mz::level {
namespace {

using platform::SceneObject;
using platform::UiText;

// Any negative time tells expectAt that the thing must not appear at all; zero could not serve,
// being a valid moment.
constexpr double kNever = -1.0;
// Also the tolerance of expectAt, since a reveal is noticed at the end of the frame it falls in.
constexpr double kStep = 0.05;  // frame length of the reveal runs, in real seconds

class ExitTest : public testing::LevelPlayTest {
 protected:
  void SetUp() override {
    LevelPlayTest::SetUp();
    visit();
  }
  // A fresh visit of the level, with something to walk into its triggers.
  void visit() {
    // The character is created after the load so that it stands in the new visit's world.
    load("Level_1");
    character = &world().create("Player");
  }

  // Stands for the character walking in. A failed assertion leaves this helper but not the test
  // that called it.
  void reach() {
    SceneObject* exit = find("EndTrigger");
    ASSERT_NE(exit, nullptr);
    world().dispatchTriggerEntered(*exit, *character);
  }

  // The panel's own star of that name (the play controls' star row has a "BonusStar" too).
  SceneObject* panelStar(const char* name) {
    SceneObject* panel = find("LevelCompletePannel");
    return panel ? panel->findDescendant(name) : nullptr;
  }

  std::string text(const char* name) {
    SceneObject* object = find(name);
    const UiText* t = object ? object->findComponentInChildren<UiText>() : nullptr;
    return t ? t->text() : "<none>";
  }

  // Real seconds after the exit at which each object first showed and each clip first played, over
  // `seconds` of frames at time scale 0 (the reveals run in real time).
  struct Timeline {
    std::map<std::string, double> shown;
    std::map<std::string, double> sounds;
  };
  // Stops game time, drops earlier sounds, enters the exit and then notes first sightings frame by
  // frame. A time is taken after its frame has run, so it can lie up to one step late. The time
  // scale is still 0 on return.
  Timeline watch(double seconds, std::initializer_list<const char*> names) {
    Timeline line;
    time().setTimeScale(0.0f);
    const double start = time().realTime();
    // Throws away what played before the exit, which would otherwise be logged as part of the
    // reveal.
    takeSounds();
    reach();
    while (time().realTime() - start < seconds) {
      engine.frames(1, kStep);
      const double at = time().realTime() - start;
      for (const char* name : names) {
        SceneObject* object = panelStar(name);
        // Stars stay on once shown, so the contains check is what keeps the first moment from
        // being overwritten.
        if (object && object->activeSelf() && !line.shown.contains(name)) line.shown[name] = at;
      }
      for (const std::string& clip : takeSounds()) {
        if (!line.sounds.contains(clip)) line.sounds[clip] = at;
      }
    }
    return line;
  }

  SceneObject* character = nullptr;
};

// Shown (or played) within a frame after `expected`, never before it; or never.
void expectAt(const std::map<std::string, double>& seen, const std::string& name, double expected) {
  // With 1.85 expected, times from 1.85 up to 1.90 pass; the millionth on each side absorbs the
  // rounding of many added frame times.
  const auto found = seen.find(name);
  if (expected < 0.0) {
    EXPECT_EQ(found, seen.end()) << name << " at " << (found == seen.end() ? 0.0 : found->second);
    return;
  }
  ASSERT_NE(found, seen.end()) << name << " never came";
  EXPECT_GE(found->second, expected - 1e-6) << name;
  EXPECT_LT(found->second, expected + kStep + 1e-6) << name;
}

TEST_F(ExitTest, PaysAndRevealsByStarCount) {
  struct Case {
    int stars;
    int coins;
    double one, two, three, bonus;
    int energyStarGain;
  };
  // With four stars the third comes at 2.1 and the bonus at 2.35; with three, the third itself
  // waits until 2.35. No star at all still pays 5 coins, and the energy star goes with the bonus
  // alone.
  const Case cases[] = {
      {4, 50, 1.5, 1.85, 2.1, 2.35, 1},          {3, 30, 1.5, 1.85, 2.35, kNever, 0},
      {2, 20, 1.5, 1.85, kNever, kNever, 0},     {1, 10, 1.5, kNever, kNever, kNever, 0},
      {0, 5, kNever, kNever, kNever, kNever, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stars " + std::to_string(c.stars));
    visit();
    // Starting balances above zero tell adding from overwriting: four stars make 100 + 50 coins
    // and 2 + 1 energy stars, while the energy of 40 is shown but not changed.
    prefs().setInt(state::kTotalCoins, 100);
    prefs().setInt(state::kTotalEnergyStars, 2);
    prefs().setInt(state::kTotalEnergy, 40);
    prefs().setInt(state::kSoundState, 1);
    prefs().setInt(state::kThisLevelStar, c.stars);

    // Three seconds run well past the last reveal at 2.35, so a star that should stay away has had
    // time to show itself.
    const Timeline line = watch(3.0, {"OneStar", "TwoStar", "ThreeStar", "BonusStar"});
    EXPECT_EQ(prefs().getInt(state::kTotalCoins), 100 + c.coins);
    EXPECT_EQ(prefs().getInt(state::kTotalEnergyStars), 2 + c.energyStarGain);
    EXPECT_EQ(prefs().getInt(state::levelPlayedBeforeKey(1)), 1);
    EXPECT_EQ(text("DispTotalCoins"), std::to_string(100 + c.coins));
    EXPECT_EQ(text("DispThisLevelCoins"), "You Get +" + std::to_string(c.coins) + " Coins.");
    EXPECT_EQ(text("EnergyLevelDisplay"), "40");
    // Without the bonus both energy texts must be empty, not merely hidden.
    EXPECT_EQ(text("EnergyIncreasedText"), c.energyStarGain ? "You Got an Energy Star!" : "");
    EXPECT_EQ(text("LevelCompletePannelEnergyLevel"), c.energyStarGain ? "40" : "");

    expectAt(line.shown, "OneStar", c.one);
    expectAt(line.shown, "TwoStar", c.two);
    expectAt(line.shown, "ThreeStar", c.three);
    expectAt(line.shown, "BonusStar", c.bonus);
    expectAt(line.sounds, "star1", c.one);
    expectAt(line.sounds, "star2", c.two);
    expectAt(line.sounds, "star3", c.three);
    expectAt(line.sounds, "star4", c.bonus);
    expectAt(line.sounds, "whoosh", 0.5);  // the panel's own sound
  }
}

TEST_F(ExitTest, ClosesThePlayAndOpensThePanel) {
  auto* clock = component<TimeDisplay>("TimeDisplay");
  ASSERT_NE(clock, nullptr);
  // Switched on first, so that finding it off after the exit proves something.
  clock->setEnabled(true);
  engine.frames(1);
  // The checks follow with no frame in between: closing the play and opening the panel belong to
  // the trigger call itself.
  reach();
  EXPECT_FALSE(clock->enabled());
  ASSERT_NE(find("PlayerControlPannel"), nullptr);
  EXPECT_FALSE(find("PlayerControlPannel")->activeSelf());
  EXPECT_TRUE(find("LevelCompletePannel")->activeSelf());
  auto* animator = component<platform::Animator>("LevelCompletePannel");
  ASSERT_NE(animator, nullptr);
  EXPECT_TRUE(animator->enabled());
  EXPECT_EQ(animator->currentStateName(), "Entry_LevelCompletePannelAnim");
}

TEST_F(ExitTest, StarsSoundOnlyWhenRevealed) {
  for (const char* name : {"OneStar", "TwoStar", "ThreeStar", "BonusStar"}) {
    SceneObject* star = panelStar(name);
    ASSERT_NE(star, nullptr) << name;
    auto* sound = star->getComponent<platform::AudioSource>();
    ASSERT_NE(sound, nullptr) << name;
    // The sound has to come from the reveal, where the stored sound state is read, and not from
    // the star's own source starting by itself.
    EXPECT_FALSE(sound->playOnAwake()) << name;
  }
}

TEST_F(ExitTest, BonusFinishThenTheDoubleCoinReward) {
  prefs().setInt(state::kTotalCoins, 100);
  prefs().setInt(state::kThisLevelStar, 4);
  reach();
  EXPECT_EQ(prefs().getInt(state::kTotalCoins), 150);
  auto* exit = component<EndTrigger>("EndTrigger");
  ASSERT_NE(exit, nullptr);
  // Pays the level's amount a second time: 100 + 50 makes 150, then 200, and the line adds up to
  // 50 + 50 = 100.
  exit->RewardCoins();
  EXPECT_EQ(prefs().getInt(state::kTotalCoins), 200);
  EXPECT_EQ(text("DispTotalCoins"), "200");
  EXPECT_EQ(text("DispThisLevelCoins"), "You Get +100 Coins.");
}

// A balance edited in the store up to the edge of its range stays there instead of wrapping.
TEST_F(ExitTest, CountersStopAtTheirLargestValue) {
  constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();
  // Ten below the limit, so the 50 coins of a four-star finish would pass it by 40. The energy
  // stars start right at the limit, where a single one is too many.
  prefs().setInt(state::kTotalCoins, kLargest - 10);
  prefs().setInt(state::kTotalEnergyStars, kLargest);
  prefs().setInt(state::kThisLevelStar, 4);
  reach();
  EXPECT_EQ(prefs().getInt(state::kTotalCoins), kLargest);
  EXPECT_EQ(prefs().getInt(state::kTotalEnergyStars), kLargest);
  auto* exit = component<EndTrigger>("EndTrigger");
  ASSERT_NE(exit, nullptr);
  // The second payment starts from a balance already at the limit, and must leave it there.
  exit->RewardCoins();
  EXPECT_EQ(prefs().getInt(state::kTotalCoins), kLargest);
  EXPECT_EQ(text("DispTotalCoins"), std::to_string(kLargest));
}

TEST_F(ExitTest, MissingBalanceCountsAsZero) {
  // No total is stored beforehand, so the two-star payment of 20 is the whole balance.
  prefs().setInt(state::kThisLevelStar, 2);
  reach();
  EXPECT_EQ(prefs().getInt(state::kTotalCoins), 20);
}

TEST_F(ExitTest, SilentWithSoundOff) {
  prefs().setInt(state::kSoundState, 0);
  prefs().setInt(state::kThisLevelStar, 4);
  const Timeline line = watch(3.0, {"OneStar", "BonusStar"});
  // GoogleTest evaluates the message only on failure, so begin() is not read from an empty map.
  EXPECT_TRUE(line.sounds.empty()) << line.sounds.begin()->first;
  // Muting must not shift the reveal: the stars keep the times they have with sound.
  expectAt(line.shown, "OneStar", 1.5);
  expectAt(line.shown, "BonusStar", 2.35);
}

TEST_F(ExitTest, SoundStateIsReadAgainForEverySound) {
  prefs().setInt(state::kSoundState, 1);
  prefs().setInt(state::kThisLevelStar, 4);
  time().setTimeScale(0.0f);
  takeSounds();
  reach();
  // The second star is due at 1.85 s, so 1.8 s stops just short of it.
  engine.frames(36, kStep);  // 1.8 s: the panel and the first star sounded
  EXPECT_EQ(takeSounds(), (std::vector<std::string>{"whoosh", "star1"}));
  prefs().setInt(state::kSoundState, 0);
  // Runs on to 2.8 s, past the last three reveals; all of them must be silent although the first
  // one sounded.
  engine.frames(20, kStep);
  EXPECT_TRUE(takeSounds().empty());
  EXPECT_TRUE(panelStar("BonusStar")->activeSelf());
}

TEST_F(ExitTest, PaysOncePerVisit) {
  // A character pushed back into the exit is not paid again and gets no second energy star.
  prefs().setInt(state::kTotalCoins, 100);
  prefs().setInt(state::kTotalEnergyStars, 1);
  prefs().setInt(state::kThisLevelStar, 4);
  reach();
  engine.frames(5);
  SceneObject* exit = find("EndTrigger");
  // The character leaves before coming back, so the second entry is a complete one and not a
  // repeat of the first.
  world().dispatchTriggerExited(*exit, *character);
  reach();
  engine.frames(5);
  EXPECT_EQ(prefs().getInt(state::kTotalCoins), 150);
  EXPECT_EQ(prefs().getInt(state::kTotalEnergyStars), 2);

  visit();  // a new visit pays again
  // One star pays 10, which takes the 150 kept in the store to 160.
  prefs().setInt(state::kThisLevelStar, 1);
  reach();
  EXPECT_EQ(prefs().getInt(state::kTotalCoins), 160);
}

TEST_F(ExitTest, LightWaitsForTheCharacterAndStaysOn) {
  SceneObject* light = find("EndLight");
  SceneObject* near = find("EndLightTrigger");
  ASSERT_TRUE(light && near);
  EXPECT_FALSE(light->activeSelf());
  world().dispatchTriggerEntered(*near, *character);
  EXPECT_TRUE(light->activeSelf());
  // Leaving the trigger, and a few frames after that, must not put the light out again.
  world().dispatchTriggerExited(*near, *character);
  engine.frames(3);
  EXPECT_TRUE(light->activeSelf());
}

TEST(ArrowStateName, FollowsTheSceneWithTwoOldNames) {
  struct Case {
    const char* scene;
    const char* state;
  };
  // Levels 22 and 23 carry an extra 1 in their state names; the others use their own number. A
  // name gives an empty string if the number lies outside 1 to 25, has a leading zero or trailing
  // characters, is missing, or if the prefix differs in case.
  const Case cases[] = {
      {"Level_1", "Level1ArrowMovementAnim"},
      {"Level_7", "Level7ArrowMovementAnim"},
      {"Level_21", "Level21ArrowMovementAnim"},
      {"Level_22", "Level122ArrowMovementAnim"},
      {"Level_23", "Level123ArrowMovementAnim"},
      {"Level_24", "Level24ArrowMovementAnim"},
      {"Level_25", "Level25ArrowMovementAnim"},
      {"StartScene", ""},
      {"Level_0", ""},
      {"Level_26", ""},
      {"Level_07", ""},
      {"Level_7x", ""},
      {"Level_", ""},
      {"level_7", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(arrowStateName(c.scene), c.state) << c.scene;
}

class ArrowTest : public testing::LevelPlayTest {
 protected:
  std::vector<maze::LevelSettings> levels() const override {
    // One level with a regular state name and the two whose names differ from their number.
    return {testing::smallLevel(7), testing::smallLevel(22), testing::smallLevel(23)};
  }
};

TEST_F(ArrowTest, PlaysTheMovementOfTheActiveLevel) {
  const std::pair<const char*, const char*> cases[] = {{"Level_7", "Level7ArrowMovementAnim"},
                                                       {"Level_22", "Level122ArrowMovementAnim"},
                                                       {"Level_23", "Level123ArrowMovementAnim"}};
  for (const auto& [scene, state] : cases) {
    load(scene);
    auto* arrow = component<platform::Animator>("Arrow");
    ASSERT_NE(arrow, nullptr) << scene;
    // Read right after the load with no frame run, so the movement must be playing from the start.
    EXPECT_EQ(arrow->currentStateName(), state) << scene;
    // Every level's movement is there, under its own name.
    for (int n = 1; n <= state::kLevelCount; ++n) EXPECT_TRUE(arrow->hasState(arrowStateNameOfLevel(n))) << n;
  }
}

}  // namespace
}  // namespace mz::level
