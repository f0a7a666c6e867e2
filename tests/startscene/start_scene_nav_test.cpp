// The start scene's navigation as the scene builds it: intro and return flight, the panel moves
// with their sounds, counters and waits, the back key, the exit box, the pages and the flag.
#include "startscene/start_scene_nav.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/start_scene_fixture.h"
#include "platform/anim/animator.h"
#include "platform/ui/ui_text.h"
#include "startscene/game_links.h"
#include "startscene/loading_pannel_tip.h"
#include "state/pref_keys.h"

namespace mz::startscene {
namespace {

using platform::Animator;

// Runs the start scene by simulated time and checks which panel is visible, which animator state
// plays and how many clicks sounded. A test loads the scene, calls a navigation handler directly
// or by its action name, and looks one frame before and exactly at the moment a change is due.
// Saved preferences carry state across loads, above all the flag that chooses between intro and
// return flight. Reading the click count also resets it, so each reading covers the time since the
// last one.
class StartSceneNavTest : public testing::StartSceneTest {
 protected:
  // Looked up on every call, because each load builds the scene anew and a reference kept from
  // before would point to the old one.
  StartSceneNav& nav() { return *engine->world().findComponent<StartSceneNav>(); }
  Animator& animatorOf(const std::string& name) { return *object(name).getComponent<Animator>(); }
  Animator& camera() { return animatorOf("MainCamera"); }

  // Back from a level, on the start panel, with the sounds of getting there counted away.
  void onStartPannel() {
    // With the flag at 1 the scene takes the short way, without the intro.
    engine->prefs().setInt(state::kGameIsOpen, 1);
    const double start = load("StartScene");
    runUntil(start + StartSceneNav::kPanelChangeSeconds);
    ASSERT_TRUE(shown("StartPannel"));
    // The result is dropped on purpose; the call only resets the count for the test that follows.
    played("click");
  }
  void pressBack() {
    // The key is held for one frame and released in the next, so the scene sees a complete press
    // and a later call counts as a new one.
    engine->input().pressKey("Escape");
    engine.frames(1);
    engine->input().releaseKey("Escape");
    engine.frames(1);
  }
};

TEST_F(StartSceneNavTest, FirstLaunchPlaysTheIntroThenShowsTheStartPanelWithOneClick) {
  const double start = load("StartScene");
  EXPECT_TRUE(shown("StartIntroPannel"));
  EXPECT_FALSE(shown("StartPannel"));
  // The flag is already written when the scene has loaded, not when the intro ends, so a return
  // from a level finds it set.
  EXPECT_EQ(engine->prefs().getInt(state::kGameIsOpen), 1);

  // One frame before the due time. At 60 frames a second 0.9 s is frame 54, so this looks at frame
  // 53.
  runUntil(start + 0.9 - 1.0 / 60.0);
  EXPECT_FALSE(camera().enabled()) << "the camera waits 0.9 s";
  runUntil(start + 0.9);
  EXPECT_TRUE(camera().enabled());
  EXPECT_TRUE(camera().isInState("MainCameraStartSceneAnim"));

  // The panel change is due at 4.55 s, which is frame 273 counted from the load.
  runUntil(start + 4.55 - 1.0 / 60.0);
  EXPECT_FALSE(shown("StartPannel"));
  EXPECT_EQ(played("click"), 0);
  runUntil(start + 4.55);
  EXPECT_TRUE(shown("StartPannel"));
  EXPECT_FALSE(shown("StartIntroPannel"));
  EXPECT_EQ(played("click"), 1);
}

TEST_F(StartSceneNavTest, ReturnFromALevelSkipsTheIntroAndFliesBack) {
  engine->prefs().setInt(state::kGameIsOpen, 1);
  const double start = load("StartScene");
  EXPECT_FALSE(shown("StartIntroPannel"));
  // Unlike the intro, the return flight starts with the scene, without a wait for the camera.
  EXPECT_TRUE(camera().enabled());
  EXPECT_TRUE(camera().isInState("MainCameraLevelToBackAnim"));
  runUntil(start + 0.45 - 1.0 / 60.0);
  EXPECT_FALSE(shown("StartPannel"));
  runUntil(start + 0.45);
  EXPECT_TRUE(shown("StartPannel"));
  EXPECT_EQ(played("click"), 1);
}

// Every move: the leaving panel's exit state at once, two clicks, the panels swapped 0.45 s later;
// some refresh the counters at once, and those from the start panel close the exit box with the swap.
TEST_F(StartSceneNavTest, EveryMovePlaysItsExitAndSwapsThePanelsAfterTheWait) {
  struct Move {
    std::vector<const char*> before;  // moves that lead to the panel it leaves
    const char* handler;
    const char* from;
    const char* exitState;
    const char* to;
    bool counters;      // refreshes the counters at once
    bool hidesExitBox;  // hides the exit box with the swap
  };
  // The moves come in pairs, out and back. Only the shop and the level selection refresh the
  // counters, in both directions, and only the five that leave the start panel hide the exit box.
  const Move moves[] = {
      {{}, "StartToSettings", "StartPannel", "Exit_StartPannelAnim", "SettingsPannel", false, true},
      {{"StartToSettings"},
       "SettingsToStart",
       "SettingsPannel",
       "Exit_SettingsPannelAnim",
       "StartPannel",
       false,
       false},
      {{}, "StartToShop", "StartPannel", "Exit_StartPannelAnim", "ShopPannel", true, true},
      {{"StartToShop"}, "ShopToStart", "ShopPannel", "Exit_ShopPannelAnim", "StartPannel", true, false},
      {{}, "StartToHelp", "StartPannel", "Exit_StartPannelAnim", "Help", false, true},
      {{"StartToHelp"}, "HelpToStart", "Help", "Exit_HelpPannelAnim", "StartPannel", false, false},
      {{}, "StartToInfo", "StartPannel", "Exit_StartPannelAnim", "Info", false, true},
      {{"StartToInfo"}, "InfoToStart", "Info", "Exit_InfoPannelAnim", "StartPannel", false, false},
      {{}, "StartToLevelPannel", "StartPannel", "Exit_StartPannelAnim", "LevelSelectionPannel", true, true},
      {{"StartToLevelPannel"},
       "LevelSelectionToStart",
       "LevelSelectionPannel",
       "Exit_LevelSelectionPannelAnim",
       "StartPannel",
       true,
       false},
  };
  // Raised by one before each move, so the first move is checked against 1001. A counter that
  // still shows an older balance can then never match by chance.
  int32_t coins = 1000;
  for (const Move& move : moves) {
    SCOPED_TRACE(move.handler);
    // Each move gets a newly loaded scene, so nothing that the last one left open carries over.
    onStartPannel();
    for (const char* step : move.before) {
      ASSERT_TRUE(nav().actions().call(step));
      // A second is well past the 0.45 s swap, so the panel to be left is in place.
      wait(1.0);
    }
    engine->prefs().setInt(state::kTotalCoins, ++coins);
    // Opened by hand, so that every move starts with it active and the last check shows whether
    // the swap closed it.
    object("ExitConfirmationBox").setActive(true);
    // Clears the clicks of the moves that led here.
    played("click");
    ASSERT_TRUE(nav().actions().call(move.handler));
    EXPECT_EQ(played("click"), 1);
    EXPECT_TRUE(animatorOf(move.from).isInState(move.exitState));
    // Compares two truths: the text equals the new balance exactly for those moves that refresh,
    // so an unexpected refresh fails as well.
    EXPECT_EQ(object("TotalCoinsStart").getComponent<platform::UiText>()->text() == std::to_string(coins),
              move.counters);
    // Up to the last frame before the swap the old panel has to stay visible, because its exit
    // animation is still playing.
    wait(0.45 - 1.0 / 60.0);
    EXPECT_TRUE(shown(move.from));
    EXPECT_FALSE(shown(move.to));
    wait(1.0 / 60.0);
    EXPECT_FALSE(shown(move.from));
    EXPECT_TRUE(shown(move.to));
    // This is the second click, which comes with the swap; the first was counted right after the
    // call.
    EXPECT_EQ(played("click"), 1);
    EXPECT_EQ(object("ExitConfirmationBox").activeSelf(), !move.hidesExitBox);
  }
}

TEST_F(StartSceneNavTest, TheCameraFliesToTheLevelSelectionAndBack) {
  onStartPannel();
  nav().StartToLevelPannel();
  EXPECT_TRUE(camera().isInState("MainCameraLevelSelectionAnim"));
  // Lets the first flight's panel change finish before the way back is started.
  wait(1.0);
  nav().LevelSelectionToStart();
  EXPECT_TRUE(camera().isInState("MainCameraLevelToBackAnim"));
}

// Reduced motion starts each flight at its end; the panels still change when they did.
TEST_F(StartSceneNavTest, ReducedMotionCutsEveryFlightToItsEndAndKeepsTheWaits) {
  // Both settings go through the same timeline, so the waits are shown to be equal and only the
  // camera's position differs.
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    // A flight that was cut stands at a normalised time of exactly 1, its end, while one in full
    // motion is still on its way at these moments. The camera is looked up at each call, so the
    // lambda stays valid across the loads.
    const auto cut = [this] { return camera().normalisedTime() == 1.0f; };
    engine->prefs().setInt(state::kReducedMotionSett, reduced ? 1 : 0);
    // Loading sets the flag to 1, so it must go back to 0 for the second round to play the intro
    // again.
    engine->prefs().setInt(state::kGameIsOpen, 0);
    const double start = load("StartScene");
    runUntil(start + 0.9);
    EXPECT_TRUE(camera().isInState("MainCameraStartSceneAnim"));
    EXPECT_EQ(cut(), reduced);
    runUntil(start + 4.55 - 1.0 / 60.0);
    EXPECT_FALSE(shown("StartPannel"));
    runUntil(start + 4.55);
    EXPECT_TRUE(shown("StartPannel"));

    engine->prefs().setInt(state::kGameIsOpen, 1);
    const double back = load("StartScene");
    EXPECT_TRUE(camera().isInState("MainCameraLevelToBackAnim"));
    EXPECT_EQ(cut(), reduced);
    runUntil(back + 0.45 - 1.0 / 60.0);
    EXPECT_FALSE(shown("StartPannel"));
    runUntil(back + 0.45);
    EXPECT_TRUE(shown("StartPannel"));

    nav().StartToLevelPannel();
    // A frame passes first, so the state that was just started is read after the animator has been
    // updated.
    engine.frames(1);
    EXPECT_TRUE(camera().isInState("MainCameraLevelSelectionAnim"));
    EXPECT_EQ(cut(), reduced);
    wait(1.0);
    nav().LevelSelectionToStart();
    engine.frames(1);
    EXPECT_EQ(cut(), reduced);
  }
}

TEST_F(StartSceneNavTest, CountersFollowTheBalancesOnTheMovesThatRefreshThem) {
  onStartPannel();
  platform::PrefStore& prefs = engine->prefs();
  prefs.setInt(state::kTotalCoins, 777);
  prefs.setInt(state::kTotalEnergyStars, 5);
  prefs.setInt(state::kTotalLCHints, 6);
  // A negative balance, to show that the counter prints it as it is and does not raise it to 0.
  prefs.setInt(state::kTotalOneUseHints, -2);
  auto text = [&](const char* name) { return object(name).getComponent<platform::UiText>()->text(); };
  nav().StartToSettings();
  // The balance was written after the scene had loaded, so the counter still shows the 250 from
  // then, although 777 is stored.
  EXPECT_EQ(text("TotalCoinsStart"), "250") << "the settings move does not refresh";
  wait(1.0);
  nav().SettingsToStart();
  wait(1.0);
  nav().StartToLevelPannel();
  EXPECT_EQ(text("TotalCoinsStart"), "777");
  EXPECT_EQ(text("TotalEnergyStarsStart"), "5");
  EXPECT_EQ(text("TotalCoinsLevelSelection"), "777");
  EXPECT_EQ(text("TotalEnergyStarsLevelSelection"), "5");
  EXPECT_EQ(text("TotalLCHintsLevelSelection"), "6");
  EXPECT_EQ(text("TotalOneUseHintsLevelSelection"), "-2");
}

TEST_F(StartSceneNavTest, TheGameServicesBoxTakesTheSettingsBoxPlace) {
  onStartPannel();
  nav().StartToSettings();
  // Half a second is just past the 0.45 s swap to the settings panel.
  wait(0.5);
  EXPECT_TRUE(shown("SettingsBox"));
  EXPECT_FALSE(shown("GoogleSettingsBox"));
  played("click");
  nav().SettingsToGoogleSettings();
  // The two boxes change places within the call; no wait is run before the checks, unlike for the
  // panel moves.
  EXPECT_FALSE(shown("SettingsBox"));
  EXPECT_TRUE(shown("GoogleSettingsBox"));
  nav().GoogleSettingsToSettings();
  EXPECT_TRUE(shown("SettingsBox"));
  EXPECT_FALSE(shown("GoogleSettingsBox"));
  // One click for each of the two changes, counted since the reset above.
  EXPECT_EQ(played("click"), 2);
}

TEST_F(StartSceneNavTest, TheBackKeyOpensTheExitBoxOnTheStartPanelOnly) {
  struct Case {
    const char* move;  // none: stay on the start panel
    bool opens;
  };
  // A null move stays on the start panel, the one place where the key may open the box.
  const Case cases[] = {{nullptr, true},
                        {"StartToShop", false},
                        {"StartToSettings", false},
                        {"StartToHelp", false},
                        {"StartToLevelPannel", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move ? c.move : "start panel");
    onStartPannel();
    // Building the scene again for each case means that a box opened by an earlier one cannot be
    // mistaken for this case's result.
    if (c.move) {
      nav().actions().call(c.move);
      wait(1.0);
    }
    pressBack();
    EXPECT_EQ(shown("ExitConfirmationBox"), c.opens);
    if (c.opens) {
      EXPECT_TRUE(animatorOf("ExitConfirmationBox").isInState("ExitBoxEntryAnim"));
    }
  }
}

TEST_F(StartSceneNavTest, AnsweringNoClosesTheExitBoxTwoSecondsAfterItsExitStarts) {
  onStartPannel();
  nav().ExitButtonPressed();
  wait(0.5);
  nav().ExitNoPressed();
  EXPECT_TRUE(animatorOf("ExitConfirmationBox").isInState("ExitBoxExitAnim"));
  // The box must outlast its exit animation's start by 2 s, and this stops one frame before that.
  wait(2.0 - 1.0 / 60.0);
  EXPECT_TRUE(shown("ExitConfirmationBox"));
  wait(1.0 / 60.0);
  EXPECT_FALSE(shown("ExitConfirmationBox"));
  // Saying no must leave the game running, so no quit may have been requested on the way.
  EXPECT_FALSE(engine->quitRequested());
}

TEST_F(StartSceneNavTest, AnsweringYesQuitsAndTheNextStartPlaysTheIntro) {
  onStartPannel();
  nav().ExitButtonPressed();
  played("click");
  nav().ExitYesPressed();
  EXPECT_TRUE(engine->quitRequested());
  // Clearing the flag is what makes the next start a first launch again.
  EXPECT_EQ(engine->prefs().getInt(state::kGameIsOpen), 0);
  // Quitting makes no click, unlike the other answers and moves.
  EXPECT_EQ(played("click"), 0);
  // Loading again in the same engine stands in for the next start, since the preferences are all
  // that it depends on here.
  load("StartScene");
  EXPECT_TRUE(shown("StartIntroPannel"));
}

TEST_F(StartSceneNavTest, PauseAndFocusKeepTheIntroFlagInStep) {
  struct Case {
    std::vector<const char*> reports;
    int flag;
  };
  // The rows fix which report writes what. Losing focus writes 1, pause and resume write 0, and
  // gaining focus writes nothing: a 1 there would break the first row, which ends on it with 0,
  // and a 0 would break the last.
  const Case cases[] = {
      {{"focus-lost", "pause", "resume", "focus-gained"}, 0},  // to the background and back
      {{"focus-lost"}, 1},
      {{"pause"}, 0},
      {{"resume"}, 0},
      {{"focus-lost", "focus-gained"}, 1},
  };
  for (const Case& c : cases) {
    onStartPannel();
    engine->prefs().setInt(state::kGameIsOpen, 7);  // neither value, so every write shows
    std::string trace;
    // Reports go in one after another without a frame between them, so the flag shows the last
    // write of the sequence.
    for (const std::string report : c.reports) {
      trace += report + " ";
      if (report == "pause" || report == "resume") engine->reportAppPause(report == "pause");
      if (report.starts_with("focus")) engine->reportAppFocus(report == "focus-gained");
    }
    SCOPED_TRACE(trace);
    EXPECT_EQ(engine->prefs().getInt(state::kGameIsOpen), c.flag);
  }
}

TEST_F(StartSceneNavTest, WithSoundOffNoMoveMakesASound) {
  // The order is a walk through the scene: each handler leaves from the panel or box that the one
  // before it reached, so every move is made from where it belongs.
  const char* handlers[] = {"StartToSettings",
                            "SettingsToGoogleSettings",
                            "GoogleSettingsToSettings",
                            "SettingsToStart",
                            "StartToShop",
                            "ShopToStart",
                            "StartToHelp",
                            "HelpToStart",
                            "StartToInfo",
                            "InfoToStart",
                            "StartToLevelPannel",
                            "LevelSelectionToStart",
                            "ExitButtonPressed",
                            "ExitNoPressed"};
  onStartPannel();
  // Switched off only after the start panel is up, because getting there has its own clicks, which
  // onStartPannel has already counted away.
  engine->prefs().setInt(state::kSoundState, 0);
  for (const char* handler : handlers) {
    SCOPED_TRACE(handler);
    nav().actions().call(handler);
    // Longer than the longest wait, the 2 s of the closing exit box, so a late sound would also be
    // caught.
    wait(2.1);
    EXPECT_EQ(played("click"), 0);
  }
}

TEST_F(StartSceneNavTest, OpeningTheShopHidesTheMessageBar) {
  onStartPannel();
  // Made visible by hand, as if a message from an earlier visit were still standing.
  object("NotificationPopupBar").setActive(true);
  nav().StartToShop();
  wait(0.45);
  EXPECT_FALSE(object("NotificationPopupBar").activeSelf());
  EXPECT_TRUE(shown("ShopPannel"));
}

TEST_F(StartSceneNavTest, TheInformationPanelOpensTheTwoPagesInTheBrowser) {
  onStartPannel();
  nav().LoadDeveloperPage();
  nav().LoadPrivacyPolicyPage();
  // The order is part of the check: the pages must reach the browser as they were called, each
  // once. The addresses are the defaults of GameLinks.
  const std::vector<std::string> expected{GameLinks().DeveloperPageUrl, startscene::GameLinks().PrivacyPolicyUrl};
  EXPECT_EQ(outside->recordedWebPages()->opened(), expected);
}

TEST_F(StartSceneNavTest, TheLoadingPanelShowsOneOfTheFirstTenTips) {
  onStartPannel();
  nav().StartToLevelPannel();
  wait(0.5);
  platform::SceneObject& loading = object("LodaingPannel");
  auto* tip = loading.getComponent<LoadingPannelTip>();
  ASSERT_NE(tip, nullptr);
  // Put at index 10 before the panel is activated, so a choice over the whole list could pick it.
  // It is not among loadingTips(), and the search below would then fail.
  tip->Tips.push_back("an eleventh tip that is never shown");
  // Activating the panel is what makes it choose a tip, so changes to the list have to come before
  // this.
  loading.setActive(true);
  engine.frames(1);
  const std::string shownTip = object("TipText").getComponent<platform::UiText>()->text();
  const std::vector<std::string>& tips = loadingTips();
  EXPECT_NE(std::find(tips.begin(), tips.end(), shownTip), tips.end()) << shownTip;
}

TEST_F(StartSceneNavTest, TooFewTipsIsReportedAndShowsNone) {
  onStartPannel();
  nav().StartToLevelPannel();
  wait(0.5);
  platform::SceneObject& loading = object("LodaingPannel");
  // Nine is one less than the ten tips the choice covers. The text must then stay empty, and the
  // log states the number found.
  loading.getComponent<LoadingPannelTip>()->Tips.resize(9);
  loading.setActive(true);
  engine.frames(1);
  EXPECT_EQ(object("TipText").getComponent<platform::UiText>()->text(), "");
  EXPECT_TRUE(log.has("LoadingPannelTip: the scene gives 9 tips"));
}

}  // namespace
}  // namespace mz::startscene
