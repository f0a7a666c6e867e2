/*
 * Drives a finished level's completion panel in a headless engine: its OK, home and restart
 * buttons, the offer to double the coins, and the caption that goes with the stars. The panel
 * cases load Level_7 and switch the panel on by hand instead of walking into the exit, so a case
 * that needs the exit's figures sets them itself. They then press, call or emit, run frames, and
 * read the preference store, the active scene and the panel's objects. The caption is checked
 * first as a plain function of four flags, then as a component that follows four scene objects
 * from frame to frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/reward_ad_double_coin.h"
#include "fixtures/level_play_fixture.h"
#include "level/count_up_text.h"
#include "level/end_trigger.h"
#include "level/scene_level_manager.h"
#include "level/star_management_system.h"
#include "platform/ads/house_ad_network.h"
#include "platform/anim/animator.h"
#include "platform/input/input.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"
#include "progression/level_opener.h"
#include "state/pref_keys.h"

namespace mz::level {
namespace {

using platform::SceneObject;

class LevelCompleteTest : public testing::LevelPlayTest {
 protected:
  // The 7 comes back as the scene name Level_7 and as the number the OK case expects in the store.
  std::vector<maze::LevelSettings> levels() const override { return {testing::smallLevel(7)}; }

  // The base sets up the engine that load and find work on, so it goes first. A fatal failure here
  // makes GoogleTest skip the test body, which is why the cases use manager unchecked.
  void SetUp() override {
    LevelPlayTest::SetUp();
    load("Level_7");
    manager = component<SceneLevelManager>("SceneLevelManager");
    ASSERT_NE(manager, nullptr);
    find("LevelCompletePannel")->setActive(true);  // as the exit leaves it
  }

  // Belongs to the scene loaded in SetUp. A reload brings another object, so look the manager up
  // again after one.
  SceneLevelManager* manager = nullptr;
};

TEST_F(LevelCompleteTest, OkStoresTheLevelThenHandsOverToTheLevelSelection) {
  // The selection's controller selects whatever "LevelCompleteNumber" holds when it is called.
  auto& opener = find("LevelSelectionPannel")->addComponent<progression::LevelOpener>();
  // The manager hands over to whatever opener it points at; the test puts one on the selection
  // panel itself.
  manager->LevelOpener = &opener;
  ASSERT_TRUE(manager->actions().call("LCOkButtonPressed"));
  EXPECT_EQ(prefs().getInt(state::kLevelCompleteNumber), 7);
  EXPECT_EQ(prefs().getString(state::kLevelName), "Level_7");
  EXPECT_EQ(component<platform::Animator>("LevelCompletePannel")->currentStateName(), "Exit_LevelCompletePannelAnim");

  // At scale 0 these 20 frames are two seconds of real time, and the panel must outlast them. Back
  // at scale 1, four frames make 0.4 s and two more make 0.6 s, so the checks stand on both sides
  // of the half second and not on its rounding edge.
  time().setTimeScale(0.0f);  // half a second of game time
  engine.frames(20, 0.1);
  EXPECT_TRUE(find("LevelCompletePannel")->activeSelf());
  time().setTimeScale(1.0f);
  engine.frames(4, 0.1);
  EXPECT_TRUE(find("LevelCompletePannel")->activeSelf());
  engine.frames(2, 0.1);
  EXPECT_FALSE(find("LevelCompletePannel")->activeSelf());
  EXPECT_TRUE(find("LevelSelectionPannel")->activeSelf());
}

TEST_F(LevelCompleteTest, HomeLoadsTheStartSceneAndLeavesTheNumberAlone) {
  // A 3 that differs from this level's 7 shows both mistakes: a cleared number and one overwritten
  // by the level.
  prefs().setInt(state::kLevelCompleteNumber, 3);
  prefs().setInt(state::kGameIsOpen, 0);
  manager->LCHome();
  EXPECT_EQ(prefs().getInt(state::kGameIsOpen), 1);
  engine.frames(1);
  EXPECT_EQ(engine->scenes().activeName(), "StartScene");
  EXPECT_EQ(prefs().getInt(state::kLevelCompleteNumber), 3);
}

TEST_F(LevelCompleteTest, RestartGoesThroughTheInterstitialAndReloadsTheLevel) {
  auto* restart = component<platform::UiButton>("LCRestartButton");
  ASSERT_NE(restart, nullptr);
  platform::HouseAdNetwork* ads = engine->houseAds();
  ASSERT_NE(ads, nullptr);
  // The latency in frames of 1/60 s, cut to a whole number, with two frames to spare: 0.5 s would
  // give 32.
  const int loadFrames = static_cast<int>(ads->settings().latencySeconds * 60.0) + 2;
  EXPECT_FALSE(restart->interactable());  // until the interstitial has loaded
  engine.frames(loadFrames);
  EXPECT_TRUE(restart->interactable());
  // The scene is called Level_7 before and after a restart, so the object's identity is what tells
  // a reload from none.
  SceneObject* before = find("SceneLevelManager");
  restart->click();
  EXPECT_FALSE(restart->interactable());
  engine.frames(2);
  EXPECT_TRUE(ads->overlayShown());
  EXPECT_EQ(find("SceneLevelManager"), before);  // no reload while the ad shows
  engine->input().pressKey("Escape");            // the back key closes the overlay
  // The key stays down for a whole frame so that the press is seen, and is let go before the
  // reload is checked.
  engine.frames(1);
  engine->input().releaseKey("Escape");
  engine.frames(2);
  EXPECT_FALSE(ads->overlayShown());
  EXPECT_EQ(engine->scenes().activeName(), "Level_7");
  EXPECT_NE(find("SceneLevelManager"), before);
  // Restarting does not count as completing: the number that OK stores must still be missing.
  EXPECT_FALSE(prefs().hasKey(state::kLevelCompleteNumber));
}

// The offer on a level that paid 40: the ad watched to its end pays 40 more, closed early nothing;
// either way the offer goes. The reward is in the store before the close is reported.
TEST_F(LevelCompleteTest, DoubleCoinsPaysTheLevelsCoinsOnceMoreOnlyForAWatchedAd) {
  struct Case {
    bool watched;
    int coins;
    const char* line;
  };
  // The total of 140 already holds the level's 40. Watched to the end, it becomes 140 + 40 = 180
  // and the line reads 40 + 40 = 80; closed early, both stay as they were.
  const Case cases[] = {{true, 180, "You Get +80 Coins."}, {false, 140, "You Get +40 Coins."}};
  for (const Case& c : cases) {
    // Each case needs an offer that has not been used up, so the level is loaded afresh and the
    // components are looked up after that.
    load("Level_7");
    find("LevelCompletePannel")->setActive(true);
    auto* exit = component<EndTrigger>("EndTrigger");
    auto* offer = component<ads::RewardAdDoubleCoin>("RewardAdDoubleCoin");
    ASSERT_NE(exit, nullptr);
    ASSERT_NE(offer, nullptr);
    // The exit is not entered here, so its two fields and the stored total are set by hand and
    // have to agree.
    exit->ThisLevelCoins = 40;
    exit->TotalCoins = 140;
    prefs().setInt(state::kTotalCoins, 140);
    exit->DispThisLevelCoins->setText("You Get +40 Coins.");
    platform::HouseAdNetwork& ads = *engine->houseAds();
    // Starts the offer's time. The click must fall inside it, because an offer nobody presses
    // hides at its end.
    offer->CallToDisableButton(EndTrigger::kDoubleCoinOfferSeconds);
    component<platform::UiButton>("Get2XButton")->click();
    EXPECT_EQ(component<platform::UiText>("LoadingText")->text(), "Loading...");
    engine.frames(static_cast<int>(ads.settings().latencySeconds * 60.0) + 3);
    ASSERT_TRUE(ads.overlayShown());
    // Watching earns the reward and closing ends the ad, in that order; leaving out the first step
    // is the early close.
    if (c.watched) ads.watchShowing();
    ads.closeShowing();
    engine.frames(1);
    // One frame after the close, a watched ad has delivered its reward but its close is still due,
    // so the offer is still up. The other case has no reward to wait for and is not checked here.
    if (c.watched) {
      EXPECT_TRUE(find("Get2XGroup")->activeSelf()) << "the close waits a frame after the reward";
    }
    engine.frames(2);
    EXPECT_EQ(prefs().getInt(state::kTotalCoins), c.coins);
    engine.frames(static_cast<int>(CountUpText::kSeconds / 0.1) + 1, 0.1);  // the line counts up to its figure
    EXPECT_EQ(component<platform::UiText>("DispThisLevelCoins")->text(), c.line);
    EXPECT_FALSE(find("Get2XGroup")->activeSelf());
    EXPECT_FALSE(find("LoadingText")->activeSelf());
    // The ad object is shared between placements. A handler left on it would pay these coins for
    // somebody else's reward.
    EXPECT_EQ(engine->houseAds()->rewardBasedVideoAd().rewarded.handlerCount(), 0u);
  }
}

// Between the press and the close only: a reward earned by another placement's request pays nothing here.
TEST_F(LevelCompleteTest, ARewardForAnotherPlacementNeverDoublesTheseCoins) {
  auto* exit = component<EndTrigger>("EndTrigger");
  exit->ThisLevelCoins = 40;
  exit->TotalCoins = 140;
  platform::RewardBasedVideoAd& shared = engine->houseAds()->rewardBasedVideoAd();
  // Emitted straight on the shared object, with no press of the offer before it; neither the 40
  // nor the 25 may be added.
  shared.rewarded.emit(platform::AdReward{"coins", 25.0});
  EXPECT_EQ(exit->TotalCoins, 140);
  // Nothing in this test stores a total, so a missing key is as good as 140; a different stored
  // figure fails.
  EXPECT_FALSE(prefs().hasKey(state::kTotalCoins) && prefs().getInt(state::kTotalCoins) != 140);
}

// No press for the offer's time hides it; a press with a slow ad turns "Loading..." into
// "Please Wait..." at the end of that time, and a late ad still shows.
TEST_F(LevelCompleteTest, TheOfferStandsForItsTimeInRealTime) {
  auto* offer = component<ads::RewardAdDoubleCoin>("RewardAdDoubleCoin");
  platform::HouseAdNetwork& ads = *engine->houseAds();
  // Set before the press, so the ad is due about 12 s in, well after the offer's time has run out.
  ads.settings().latencySeconds = 2.0;
  time().setTimeScale(0.0f);  // real time runs on
  offer->CallToDisableButton(EndTrigger::kDoubleCoinOfferSeconds);
  engine.frames(600);  // 10 s
  EXPECT_TRUE(find("Get2XGroup")->activeSelf());
  component<platform::UiButton>("Get2XButton")->click();
  EXPECT_FALSE(component<platform::UiButton>("Get2XButton")->interactable());
  engine.frames(16);  // 10.27 s
  EXPECT_EQ(component<platform::UiText>("LoadingText")->text(), "Please Wait...");
  EXPECT_FALSE(ads.overlayShown());
  // 600 + 16 + 120 frames come to about 12.27 s, just past the moment the slow ad is ready.
  engine.frames(120);
  EXPECT_TRUE(ads.overlayShown());

  load("Level_7");
  find("LevelCompletePannel")->setActive(true);
  component<ads::RewardAdDoubleCoin>("RewardAdDoubleCoin")->CallToDisableButton(EndTrigger::kDoubleCoinOfferSeconds);
  engine.frames(616);
  EXPECT_FALSE(find("Get2XGroup")->activeSelf());
  EXPECT_FALSE(find("LoadingText")->activeSelf());
}

TEST_F(LevelCompleteTest, ButtonsCallTheManager) {
  const std::pair<const char*, const char*> bindings[] = {
      {"LCOkButton", "LCOkButtonPressed"}, {"LCHomeButton", "LCHome"}, {"LCRestartButton", "RestartScene"}};
  for (const auto& [button, operation] : bindings) {
    auto* control = component<platform::UiButton>(button);
    ASSERT_NE(control, nullptr) << button;
    // Comparing the target and the action name checks the wiring without running the actions,
    // which would change scenes.
    EXPECT_EQ(control->onClick.target.get(), manager) << button;
    EXPECT_EQ(control->onClick.action, operation) << button;
  }
}

TEST(StarCaption, FirstMatchingRowByOwnFlags) {
  struct Case {
    bool first, second, third, bonus;
    const char* caption;  // null: unchanged
  };
  // A star counts only if the ones before it are there: first and second with the bonus but no
  // third is still "Nice Work!", and without the first there is no caption at all.
  const Case cases[] = {
      {true, true, true, true, "Perfect!"},       {true, true, true, false, "Excelent!"},
      {true, true, false, false, "Nice Work!"},   {true, true, false, true, "Nice Work!"},
      {true, false, false, false, "You Did It!"}, {true, false, true, true, "You Did It!"},
      {false, true, true, true, nullptr},         {false, false, false, false, nullptr},
  };
  for (const Case& c : cases) {
    const char* caption = starCaption(c.first, c.second, c.third, c.bonus);
    if (!c.caption) {
      EXPECT_EQ(caption, nullptr);
    } else {
      ASSERT_NE(caption, nullptr);
      EXPECT_STREQ(caption, c.caption);
    }
  }
}

TEST(StarCaption, FollowsTheImagesOnItsOwnAndKeepsItsLastText) {
  testing::HeadlessEngine engine("star-caption");
  ASSERT_TRUE(engine.ok());
  platform::World& world = engine->world();
  SceneObject& row = world.create("Stars");
  SceneObject* images[4];
  const char* names[] = {"FirstStar", "SecondStar", "ThirdStar", "BonusStar"};
  // The images hang under one row so that the row can be hidden while their own flags stay set.
  // They start switched off, so the first frame finds no match and must leave "Well Played!"
  // alone.
  for (int i = 0; i < 4; ++i) {
    images[i] = &world.create(names[i], &row);
    images[i]->setActive(false);
  }
  SceneObject& text = world.create("MotivationalText");
  auto& caption = text.addComponent<platform::UiText>();
  caption.setText("Well Played!");
  auto& praise = text.addComponent<StarManagementSystem>();
  praise.MotivationalText = &caption;
  praise.FirstStar = images[0]->ref();
  praise.SecondStar = images[1]->ref();
  praise.ThirdStar = images[2]->ref();
  praise.BonusStar = images[3]->ref();

  engine.frames(1);
  EXPECT_EQ(caption.text(), "Well Played!");
  row.setActive(false);  // only the images' own flags count
  const char* expected[] = {"You Did It!", "Nice Work!", "Excelent!", "Perfect!"};
  // The stars come on one after another, each pass moving up one caption; the frame lets the
  // component look again.
  for (int i = 0; i < 4; ++i) {
    images[i]->setActive(true);
    engine.frames(1);
    EXPECT_EQ(caption.text(), expected[i]);
  }
  // With no star on, the function gives no caption, and the component keeps the last one instead
  // of blanking it.
  for (SceneObject* image : images) image->setActive(false);
  engine.frames(1);
  EXPECT_EQ(caption.text(), "Perfect!");
}

}  // namespace
}  // namespace mz::level
