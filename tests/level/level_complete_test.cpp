#include <gtest/gtest.h>

#include <string>

#include "fixtures/level_play_fixture.h"
#include "level/scene_level_manager.h"
#include "level/star_management_system.h"
#include "platform/anim/animator.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"
#include "progression/level_opener.h"
#include "state/pref_keys.h"

namespace mz::level {
namespace {

using platform::SceneObject;

class LevelCompleteTest : public testing::LevelPlayTest {
 protected:
  std::vector<maze::LevelSettings> levels() const override { return {testing::smallLevel(7)}; }

  void SetUp() override {
    LevelPlayTest::SetUp();
    load("Level_7");
    manager = component<SceneLevelManager>("SceneLevelManager");
    ASSERT_NE(manager, nullptr);
    find("LevelCompletePannel")->setActive(true);  // as the exit leaves it
  }

  SceneLevelManager* manager = nullptr;
};

TEST_F(LevelCompleteTest, OkStoresTheLevelThenHandsOverToTheLevelSelection) {
  // The selection's controller selects whatever "LevelCompleteNumber" holds when it is called.
  auto& opener = find("LevelSelectionPannel")->addComponent<progression::LevelOpener>();
  manager->LevelOpener = &opener;
  ASSERT_TRUE(manager->actions().call("LCOkButtonPressed"));
  EXPECT_EQ(prefs().getInt(state::kLevelCompleteNumber), 7);
  EXPECT_EQ(prefs().getString(state::kLevelName), "Level_7");
  EXPECT_EQ(component<platform::Animator>("LevelCompletePannel")->currentStateName(), "Exit_LevelCompletePannelAnim");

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
  EXPECT_TRUE(restart->interactable());  // the stand-in interstitial is loaded at once
  SceneObject* before = find("SceneLevelManager");
  restart->click();
  EXPECT_FALSE(restart->interactable());
  engine.frames(1);
  EXPECT_EQ(engine->scenes().activeName(), "Level_7");
  EXPECT_NE(find("SceneLevelManager"), before);
  EXPECT_FALSE(prefs().hasKey(state::kLevelCompleteNumber));
}

TEST_F(LevelCompleteTest, ButtonsCallTheManager) {
  const std::pair<const char*, const char*> bindings[] = {
      {"LCOkButton", "LCOkButtonPressed"}, {"LCHomeButton", "LCHome"}, {"LCRestartButton", "RestartScene"}};
  for (const auto& [button, operation] : bindings) {
    auto* control = component<platform::UiButton>(button);
    ASSERT_NE(control, nullptr) << button;
    EXPECT_EQ(control->onClick.target.get(), manager) << button;
    EXPECT_EQ(control->onClick.action, operation) << button;
  }
}

TEST(StarCaption, FirstMatchingRowByOwnFlags) {
  struct Case {
    bool first, second, third, bonus;
    const char* caption;  // null: unchanged
  };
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
  for (int i = 0; i < 4; ++i) {
    images[i]->setActive(true);
    engine.frames(1);
    EXPECT_EQ(caption.text(), expected[i]);
  }
  for (SceneObject* image : images) image->setActive(false);
  engine.frames(1);
  EXPECT_EQ(caption.text(), "Perfect!");
}

}  // namespace
}  // namespace mz::level
