/*
 * Exercises the pause menu in a running level: pausing and resuming, moves to the settings and
 * help panels, restart through an interstitial, quitting, and the Escape key and gamepad. Two
 * clocks matter throughout. Moves between the menu and its sub-panels wait in real time, since the
 * game stands at time scale 0, while hiding the menu after a resume waits in game time. Cases act
 * through named operations, pointer clicks or input events, run frames for a set time, and then
 * check panels, animator states, the time scale and the sounds played since the last look.
 */
#include <gtest/gtest.h>

#include <string>

#include "fixtures/level_play_fixture.h"
#include "level/pause_menu_control.h"
#include "level/time_display.h"
#include "platform/ads/house_ad_network.h"
#include "platform/anim/animator.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_query.h"
#include "platform/ui/ui_system.h"
#include "state/pref_keys.h"

namespace mz::level {
namespace {

using platform::SceneObject;

class PauseMenuTest : public testing::LevelPlayTest {
 protected:
  // Sound is switched on so that clicks can be counted, and what the load played is dropped last,
  // so a case's first look at the sounds finds its own.
  void SetUp() override {
    LevelPlayTest::SetUp();
    load("Level_1");
    prefs().setInt(state::kSoundState, 1);
    menu = component<PauseMenuControl>("PauseMenuControl");
    ASSERT_NE(menu, nullptr);
    takeSounds();
  }

  // An unknown operation name fails here, but the assertion leaves this helper only and the
  // calling test goes on.
  void call(const char* operation) { ASSERT_TRUE(menu->actions().call(operation)) << operation; }
  // Asks whether the object is really shown, not for its own flag alone; a missing object counts
  // as not shown.
  bool shown(const char* name) {
    SceneObject* object = find(name);
    return object && object->isShown();
  }
  // The marker text makes a missing animator readable in a failed comparison instead of crashing
  // the test.
  std::string stateOf(const char* panel) {
    auto* animator = component<platform::Animator>(panel);
    return animator ? animator->currentStateName() : "<no animator>";
  }
  // A pointer press and release at the centre of the object of that name.
  void click(const char* name) {
    SceneObject* object = find(name);
    ASSERT_TRUE(object && object->isShown()) << name;
    // Goes through the UI's own pointer handling, so the button has to be reachable at its centre,
    // which calling its operation would not prove. Press and release share the point so that they
    // make a click.
    const glm::vec2 centre = platform::screenCenter(*object);
    engine->ui().pointerDown(platform::kMousePointerId, centre);
    engine->ui().pointerUp(platform::kMousePointerId, centre);
  }
  // Runs `seconds` of real time in frames of 0.05 s.
  void runReal(double seconds) { engine.frames(static_cast<int>(seconds / 0.05 + 0.5), 0.05); }

  // Gives the menu half a second to settle and drops the click, so a case begins with a quiet,
  // paused menu.
  void pause() {
    call("Pause");
    runReal(0.5);
    takeSounds();
  }

  PauseMenuControl* menu = nullptr;
};

TEST_F(PauseMenuTest, PauseStopsTheGameAndShowsTheMenu) {
  // The checks follow the call with no frame between, so the menu, the time scale and the click
  // must all change at once.
  call("Pause");
  EXPECT_TRUE(shown("PausePannel"));
  EXPECT_FALSE(find("PlayerControlPannel")->activeSelf());
  EXPECT_FLOAT_EQ(time().timeScale(), 0.0f);
  EXPECT_EQ(stateOf("PausePannel"), "Entry_PausePannelAnim");
  EXPECT_EQ(takeSounds(), std::vector<std::string>{"click"});
}

TEST_F(PauseMenuTest, PausingStopsTheClockAndResumingSetsItGoingAtOnce) {
  auto* clock = component<TimeDisplay>("TimeDisplay");
  ASSERT_NE(clock, nullptr);
  clock->setEnabled(true);
  engine.frames(10, 0.1);
  // Taken before the pause; the two seconds of real time that follow must not add to it.
  const float before = clock->theTime;
  pause();
  runReal(2.0);
  EXPECT_FLOAT_EQ(clock->theTime, before);
  call("Resume");
  // The play controls come back with the menu's exit; the clock does not wait for them.
  runReal(0.3);
  EXPECT_FALSE(shown("PlayerControlPannel"));
  EXPECT_NEAR(clock->theTime, before + 0.3f, 1e-3f);
}

// As the level 11 notice does: the controls go away while the game runs on.
TEST_F(PauseMenuTest, TheClockRunsWhileThePlayControlsAreHidden) {
  auto* clock = component<TimeDisplay>("TimeDisplay");
  ASSERT_NE(clock, nullptr);
  clock->setEnabled(true);
  // Hides the controls without touching the time scale: ten frames of 0.1 s must still count as
  // one second.
  find("PlayerControlPannel")->setActive(false);
  engine.frames(10, 0.1);
  EXPECT_NEAR(clock->theTime, 1.0f, 1e-3f);
}

TEST_F(PauseMenuTest, ResumeHidesTheMenuAfterHalfASecondOfGameTime) {
  pause();
  // Cleared first, so that the 1 read afterwards can only come from resuming.
  prefs().setInt(state::kGameIsOpen, 0);
  call("Resume");
  EXPECT_EQ(prefs().getInt(state::kGameIsOpen), 1);
  EXPECT_FLOAT_EQ(time().timeScale(), 1.0f);
  EXPECT_EQ(stateOf("PausePannel"), "Exit_PausePannelAnim");
  EXPECT_EQ(takeSounds(), std::vector<std::string>{"click"});

  // Held up in game time: another pause of the time scale holds the change back.
  time().setTimeScale(0.0f);
  runReal(1.0);
  EXPECT_TRUE(shown("PausePannel"));
  time().setTimeScale(1.0f);
  // The second spent at scale 0 does not count towards the half second. After 0.4 s of game time
  // the menu is still up, and 0.1 s more completes the wait and brings back the controls.
  runReal(0.4);
  EXPECT_TRUE(shown("PausePannel"));
  runReal(0.1);
  EXPECT_FALSE(shown("PausePannel"));
  EXPECT_TRUE(shown("PlayerControlPannel"));
}

// The moves between the menu and its sub-panels: the leaving panel's exit at once, the coming one
// shown with its entry 0.45 s of real time later, while the game stays paused.
TEST_F(PauseMenuTest, SubPanelMovesWaitInRealTime) {
  struct Move {
    const char* operation;
    const char* leaving;
    const char* exitState;
    const char* coming;
    const char* entryState;
    bool leavingHidden;  // a sub-panel goes; the pause panel stays behind its sub-panels
  };
  // The order matters: each move starts from the panel the one before it left showing, out to the
  // settings and back, then out to help and back.
  const Move moves[] = {
      {"ToLevelSettings", "PausePannel", "Exit_PausePannelAnim", "LevelSettingsPannel", "Entry_SettingsPannelAnim",
       false},
      {"SettingsToPause", "LevelSettingsPannel", "Exit_SettingsPannelAnim", "PausePannel", "Entry_PausePannelAnim",
       true},
      {"PauseToHelp", "PausePannel", "Exit_PausePannelAnim", "HelpPannel", "Entry_HelpPannelAnim", false},
      {"HelpToPauseMenu", "HelpPannel", "Exit_HelpPannelAnim", "PausePannel", "Entry_PausePannelAnim", true},
  };
  pause();
  for (const Move& m : moves) {
    SCOPED_TRACE(m.operation);
    call(m.operation);
    EXPECT_EQ(stateOf(m.leaving), m.exitState);
    // A move clicks twice, once on leaving and once when the coming panel enters. The looks at 0.4
    // s and 0.5 s stand on either side of the 0.45 s wait, so the second click must fall between
    // them.
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"click"});
    runReal(0.4);
    EXPECT_EQ(stateOf(m.leaving), m.exitState);
    EXPECT_TRUE(takeSounds().empty());
    runReal(0.1);
    EXPECT_TRUE(shown(m.coming));
    EXPECT_EQ(stateOf(m.coming), m.entryState);
    // After ToLevelSettings the pause panel must still be shown behind the settings, while after
    // SettingsToPause the settings must be gone.
    EXPECT_EQ(shown(m.leaving), !m.leavingHidden);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"click"});
    EXPECT_FLOAT_EQ(time().timeScale(), 0.0f);
  }
}

TEST_F(PauseMenuTest, SubPanelsTakeThePointerBeforeTheMenuBehindThem) {
  SceneObject* canvas = find("PausePannel")->parent();
  const auto& order = canvas->children();
  // Gives a panel's position among the canvas's children. Later children take the pointer first,
  // so a sub-panel needs the higher position.
  const auto place = [&](const char* name) {
    return std::find(order.begin(), order.end(), find(name)) - order.begin();
  };
  EXPECT_GT(place("LevelSettingsPannel"), place("PausePannel"));
  EXPECT_GT(place("HelpPannel"), place("PausePannel"));
}

TEST_F(PauseMenuTest, RestartGoesThroughTheInterstitialAndReloadsWithTimeScaleOne) {
  auto* restart = component<platform::UiButton>("VideoAdRestartButton");
  ASSERT_NE(restart, nullptr);
  platform::HouseAdNetwork* ads = engine->houseAds();
  ASSERT_NE(ads, nullptr);
  // Holds because no frame has run since the level was loaded in SetUp.
  EXPECT_FALSE(restart->interactable());  // right after the start the interstitial is still loading
  engine.frames(static_cast<int>(ads->settings().latencySeconds * 60.0) + 2);
  EXPECT_TRUE(restart->interactable());
  pause();
  SceneObject* before = find("PauseMenuControl");
  int loads = 0;
  // Connected after SetUp's own load, so it counts what the restart causes: none while the ad is
  // open, exactly one after it closes.
  engine->sceneLoaded().connect([&] { ++loads; });
  restart->click();
  engine.frames(2);
  EXPECT_TRUE(ads->overlayShown());
  EXPECT_FALSE(restart->interactable());  // the interstitial is opening
  EXPECT_EQ(loads, 0);
  engine->input().connectGamepad(0);
  engine->input().setGamepadButton(0, platform::GamepadButton::B, true);  // gamepad B closes the ad
  // Leaves frames for the press to reach the ad, for the ad to close and for the level to load
  // again.
  engine.frames(3);
  EXPECT_FALSE(ads->overlayShown());
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(engine->scenes().activeName(), "Level_1");
  EXPECT_NE(find("PauseMenuControl"), before);
  // The restart was pressed in a paused game; a scale left at 0 would leave the new visit standing
  // still.
  EXPECT_FLOAT_EQ(time().timeScale(), 1.0f);
}

TEST_F(PauseMenuTest, QuitLoadsTheStartSceneWithTimeScaleOne) {
  pause();
  prefs().setInt(state::kGameIsOpen, 0);
  call("Quit");
  EXPECT_FLOAT_EQ(time().timeScale(), 1.0f);  // before the start scene runs
  EXPECT_EQ(prefs().getInt(state::kGameIsOpen), 1);
  EXPECT_EQ(takeSounds(), std::vector<std::string>{"click"});
  // The scene change needs a frame, whereas the time scale and the stored flag above are right
  // straight after the call.
  engine.frames(1);
  EXPECT_EQ(engine->scenes().activeName(), "StartScene");
}

// Every button of the menu, pressed with the pointer: the panel it leads to is what shows.
TEST_F(PauseMenuTest, ClicksWalkThroughTheMenu) {
  struct Click {
    const char* button;
    const char* shownAfter;
    float timeScale;
  };
  // A chain and not a set of separate cases: click insists that its button is showing, so each row
  // relies on the panel opened by the row before.
  const Click walk[] = {
      {"PauseButton", "PausePannel", 0.0f},        {"SettingsButton", "LevelSettingsPannel", 0.0f},
      {"SettingsBackButton", "PausePannel", 0.0f}, {"HelpButton", "HelpPannel", 0.0f},
      {"HelpBackButton", "PausePannel", 0.0f},     {"ResumeButton", "PlayerControlPannel", 1.0f},
  };
  for (const Click& c : walk) {
    SCOPED_TRACE(c.button);
    click(c.button);
    // Covers both waits: 0.45 s of real time between panels, and half a second of game time after
    // the resume, when the scale is back at 1.
    runReal(0.5);
    EXPECT_TRUE(shown(c.shownAfter));
    EXPECT_FLOAT_EQ(time().timeScale(), c.timeScale);
  }
  EXPECT_FALSE(shown("PausePannel"));

  // The walk ended in the running game, so the menu has to be opened again before the quit button
  // can be reached.
  click("PauseButton");
  runReal(0.5);
  click("QuitButton");
  engine.frames(1);
  EXPECT_EQ(engine->scenes().activeName(), "StartScene");
}

TEST_F(PauseMenuTest, SilentWithSoundOff) {
  // Overrides the setting from SetUp before the first operation. The sounds are looked at once at
  // the end, so neither the leaving nor the entering clicks of either move may have played.
  prefs().setInt(state::kSoundState, 0);
  call("Pause");
  call("ToLevelSettings");
  runReal(0.5);
  call("SettingsToPause");
  runReal(0.5);
  EXPECT_TRUE(takeSounds().empty());
}

TEST_F(PauseMenuTest, EscapeAndStartPauseAndResume) {
  struct Press {
    const char* what;
    std::function<void(platform::Input&)> down;
    std::function<void(platform::Input&)> up;
  };
  const Press presses[] = {
      {"Escape", [](platform::Input& in) { in.pressKey("Escape"); },
       [](platform::Input& in) { in.releaseKey("Escape"); }},
      {"Start",
       [](platform::Input& in) {
         in.connectGamepad(0);
         in.setGamepadButton(0, platform::GamepadButton::Start, true);
       },
       [](platform::Input& in) { in.setGamepadButton(0, platform::GamepadButton::Start, false); }},
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(p.what);
    // Held for one frame and released for one, so each tap is a single new press and the next one
    // is seen as another.
    const auto tap = [&] {
      p.down(engine->input());
      engine.frames(1);
      p.up(engine->input());
      engine.frames(1);
    };
    // The same press does three things depending on what is showing: it pauses the running game,
    // goes back from the settings to the menu, and resumes from the menu. The last step returns to
    // play, which is where the second input's pass has to begin.
    tap();
    EXPECT_TRUE(shown("PausePannel"));
    EXPECT_FLOAT_EQ(time().timeScale(), 0.0f);
    call("ToLevelSettings");
    runReal(0.5);
    tap();  // back from the settings to the menu
    runReal(0.5);
    EXPECT_FALSE(shown("LevelSettingsPannel"));
    EXPECT_TRUE(shown("PausePannel"));
    tap();
    EXPECT_FLOAT_EQ(time().timeScale(), 1.0f);
    // The scale is back at once, but the panels change half a second of game time later.
    runReal(0.5);
    EXPECT_TRUE(shown("PlayerControlPannel"));
    EXPECT_FALSE(shown("PausePannel"));
  }
}

TEST_F(PauseMenuTest, EscapeWaitsWhileAPanelIsBeingLeft) {
  // Two short frames, about 0.03 s, so the tap falls well inside the 0.45 s in which one panel
  // leaves and the next has yet to come.
  const auto tapEscape = [&] {
    engine->input().pressKey("Escape");
    engine.frames(1);
    engine->input().releaseKey("Escape");
    engine.frames(1);
  };
  pause();
  call("ToLevelSettings");
  tapEscape();  // the menu is on its way out: no resume under the coming settings
  runReal(0.5);
  EXPECT_TRUE(shown("LevelSettingsPannel"));
  // A resume set off by the tap would have put the scale back to 1.
  EXPECT_FLOAT_EQ(time().timeScale(), 0.0f);

  call("SettingsToPause");
  // Drops the click of the move itself, so that a click from a second move would stand out.
  takeSounds();
  tapEscape();  // the settings are on their way out: no second way back
  EXPECT_TRUE(takeSounds().empty());
  runReal(0.5);
  EXPECT_TRUE(shown("PausePannel"));
  EXPECT_FALSE(shown("LevelSettingsPannel"));
  EXPECT_FLOAT_EQ(time().timeScale(), 0.0f);
}

TEST_F(PauseMenuTest, EscapeDoesNothingOnTheFinishedLevel) {
  // With the play controls gone there is no play to pause, so the key must neither open the menu
  // nor stop the time.
  find("PlayerControlPannel")->setActive(false);  // as the exit leaves it
  engine->input().pressKey("Escape");
  engine.frames(1);
  EXPECT_FALSE(shown("PausePannel"));
  EXPECT_FLOAT_EQ(time().timeScale(), 1.0f);
}

}  // namespace
}  // namespace mz::level
