// Sound and music switches, the one music player, the sliders and the quality dropdown, as the
// start scene and the level scenes build them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fixtures/opening_look.h"
#include "fixtures/start_scene_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_dropdown.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_query.h"
#include "platform/ui/ui_slider.h"
#include "player/joystick.h"
#include "settings/graphics_settings.h"
#include "settings/music_controler.h"
#include "settings/option_switch.h"
#include "settings/sensitivity_manager.h"
#include "settings/sound_control.h"
#include "startscene/start_scene_nav.h"
#include "state/pref_keys.h"

namespace mz::settings {
namespace {

// The object itself counts as well as everything below it, so 1 means a single match in the whole
// subtree. A root that bears the name and has one child of that name gives 2.
int countNamed(const platform::SceneObject& under, std::string_view name) {
  int n = under.name() == name ? 1 : 0;
  for (const platform::SceneObject* child : under.children()) n += countNamed(*child, name);
  return n;
}

// The helpers keep no pointers: each looks its object up again when called, so they stay usable
// after a load() has replaced the scene. Tests write their prefs first and then call
// openSettings(), because the panel has to start with the stored values in place.
class SettingsTest : public testing::StartSceneTest {
 protected:
  SettingsTest() : StartSceneTest("settings") {}

  MusicControler* music() { return MusicControler::Instance(engine->world()); }
  // Neither the player nor its Music is checked here, so a scene that brings the player must be
  // loaded before this is called.
  platform::AudioSource& musicSource() { return *music()->Music; }
  platform::UiSlider& slider(const std::string& name) { return *object(name).getComponent<platform::UiSlider>(); }

  // A pointer press and release at the element's centre, as the player clicks.
  void click(const std::string& name) {
    // The centre is read once, so press and release land on the same point even if the press
    // changes the layout.
    const glm::vec2 at = platform::screenCenter(object(name));
    engine->ui().pointerDown(platform::kMousePointerId, at);
    engine->ui().pointerUp(platform::kMousePointerId, at);
    // One frame runs before returning, so the checks that follow see the result of a whole frame.
    engine.frames(1);
  }

  // Back from a level, with the settings panel open.
  void openSettings() {
    // The flag must be stored before the load, so that the scene finds it when it starts.
    engine->prefs().setInt(state::kGameIsOpen, 1);
    load("StartScene");
    // The first wait lets the scene start before its navigation is looked up and used; the second
    // gives the panel time to open.
    wait(0.5);
    engine->world().findComponent<startscene::StartSceneNav>()->StartToSettings();
    wait(1.0);
    // A failed ASSERT leaves only this helper: the calling test is marked as failed but still runs
    // on.
    ASSERT_TRUE(shown("SettingsBox"));
  }
};

TEST_F(SettingsTest, SwitchingMusicOffAndOnRestartsThePiece) {
  openSettings();
  EXPECT_TRUE(musicSource().isPlaying());
  // Called for its side effect: it uses up the starts counted so far, so the 1 expected further
  // down is the restart alone.
  played("music");
  auto& switches = *engine->world().findComponent<SoundControl>();
  // The On button is the one on view while music is on, so pressing it switches the music off, and
  // MusicOffButtonPressed() switches it on again.
  switches.MusicOnButtonPressed();
  EXPECT_FALSE(musicSource().isPlaying());
  EXPECT_EQ(engine->prefs().getInt(state::kMusicState), 0);
  EXPECT_TRUE(log.has("MusicState: 0"));
  EXPECT_FALSE(shown("MusicOnButton"));
  EXPECT_TRUE(shown("MusicOffButton"));
  switches.MusicOffButtonPressed();
  EXPECT_TRUE(musicSource().isPlaying());
  EXPECT_EQ(played("music"), 1) << "switching on starts the piece from its beginning";
  EXPECT_TRUE(shown("MusicOnButton"));
  EXPECT_FALSE(shown("MusicOffButton"));
}

// An Off button reads as off at a glance and is still a button: grey, its icon struck through.
TEST_F(SettingsTest, AnOffSwitchIsAGreyButtonWithItsIconStruckThrough) {
  openSettings();
  // Only the music switch is turned off and has to be on view. The loop below inspects the other
  // Off buttons without asking whether they are shown.
  engine->world().findComponent<SoundControl>()->MusicOnButtonPressed();
  ASSERT_TRUE(shown("MusicOffButton"));
  // Grey means that the strongest and weakest channels differ by less than 0.1. (0.5, 0.52, 0.55)
  // has a spread of 0.05 and passes; white has no spread at all but fails the upper bound of 0.8.
  // With the channels this close, testing red alone is enough to bound the brightness.
  const auto isGrey = [](platform::Color c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 0.1f && c.r > 0.3f && c.r < 0.8f;
  };
  for (const char* name : {"SoundOffButton", "MusicOffButton", "InvertCameraOffButton", "AdsOffButton"}) {
    SCOPED_TRACE(name);
    platform::SceneObject& off = object(name);
    EXPECT_TRUE(isGrey(off.getComponent<platform::UiImage>()->color));
    EXPECT_NE(off.getComponent<platform::UiButton>(), nullptr);
    const platform::SceneObject* cross = off.findChild("Icon")->findChild("Cross");
    // An ASSERT, as the next line dereferences the cross.
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(cross->getComponent<platform::UiImage>()->icon, platform::Icon::Slash);
  }
  for (const char* name : {"SoundOnButton", "MusicOnButton"}) {
    SCOPED_TRACE(name);
    platform::SceneObject& on = object(name);
    EXPECT_FALSE(isGrey(on.getComponent<platform::UiImage>()->color));
    EXPECT_EQ(on.findChild("Icon")->findChild("Cross"), nullptr);
  }
}

// The handlers are called directly instead of through a pointer press, so the zero at the end says
// that the switch itself plays no click. Clicks heard while the panel opened are used up first by
// the discarded played() call.
TEST_F(SettingsTest, TheSoundSwitchStoresTheFlagWithoutAClick) {
  openSettings();
  played("click");
  auto& switches = *engine->world().findComponent<SoundControl>();
  switches.SoundOnButtonPressed();
  EXPECT_EQ(engine->prefs().getInt(state::kSoundState), 0);
  EXPECT_TRUE(log.has("SoundState: 0"));
  EXPECT_TRUE(shown("SoundOffButton"));
  switches.SoundOffButtonPressed();
  EXPECT_EQ(engine->prefs().getInt(state::kSoundState), 1);
  EXPECT_TRUE(shown("SoundOnButton"));
  EXPECT_EQ(played("click"), 0);
}

TEST_F(SettingsTest, TheSwitchesShowTheStoredStatesAndLeaveOtherValuesAlone) {
  struct Case {
    int stored;
    bool onShown;
    bool offShown;
  };
  // As built: both buttons of a pair stand until the panel first starts.
  const Case cases[] = {{1, true, false}, {0, false, true}, {5, true, true}};
  // Each pass loads the scene again, which brings back both buttons. Without that, the row for 5
  // would inherit the On button hidden by the row for 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    engine->prefs().setInt(state::kSoundState, c.stored);
    openSettings();
    EXPECT_EQ(shown("SoundOnButton"), c.onShown);
    EXPECT_EQ(shown("SoundOffButton"), c.offShown);
  }
}

// The comfort switches, pressed as the player presses them: each stores its own flag only, and a
// stored value that is no flag shows as off and is overwritten by the first press.
TEST_F(SettingsTest, TheComfortSwitchesStoreTheirFlagsWhenPressed) {
  // The row is the common start of the button names: "InvertCamera" gives "InvertCameraOffButton"
  // and "InvertCameraOnButton". The other key is the sibling switch, which must not change.
  struct Case {
    std::string row;
    std::string_view key;
    std::string_view otherKey;
    int stored;
  };
  // 9 and -1 are no flags and show as off, unlike the sound switch above, where 5 leaves both
  // buttons standing.
  const Case cases[] = {{"InvertCamera", state::kInvertCameraSett, state::kReducedMotionSett, 0},
                        {"InvertCamera", state::kInvertCameraSett, state::kReducedMotionSett, 9},
                        {"ReducedMotion", state::kReducedMotionSett, state::kInvertCameraSett, 0},
                        {"ReducedMotion", state::kReducedMotionSett, state::kInvertCameraSett, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row + " stored " + std::to_string(c.stored));
    engine->prefs().setInt(c.key, c.stored);
    // Set to a known 0, so that a press which also wrote the sibling's flag would show at the end
    // of the pass.
    engine->prefs().setInt(c.otherKey, 0);
    openSettings();
    EXPECT_TRUE(shown(c.row + "OffButton"));
    EXPECT_FALSE(shown(c.row + "OnButton"));
    click(c.row + "OffButton");
    EXPECT_EQ(engine->prefs().getInt(c.key), 1);
    EXPECT_TRUE(log.has(std::string(c.key) + ": 1"));
    EXPECT_TRUE(shown(c.row + "OnButton"));
    EXPECT_FALSE(shown(c.row + "OffButton"));
    click(c.row + "OnButton");
    EXPECT_EQ(engine->prefs().getInt(c.key), 0);
    EXPECT_TRUE(shown(c.row + "OffButton"));
    EXPECT_EQ(engine->prefs().getInt(c.otherKey), 0) << "the other switch stays";
  }
}

// Both flags are written before the panel opens and nothing is pressed, so the buttons on view can
// only follow from the stored values.
TEST_F(SettingsTest, TheComfortSwitchesShowTheStoredOnStateOnTheNextVisit) {
  engine->prefs().setInt(state::kInvertCameraSett, 1);
  engine->prefs().setInt(state::kReducedMotionSett, 1);
  openSettings();
  EXPECT_TRUE(shown("InvertCameraOnButton"));
  EXPECT_TRUE(shown("ReducedMotionOnButton"));
  EXPECT_FALSE(shown("InvertCameraOffButton"));
  EXPECT_FALSE(shown("ReducedMotionOffButton"));
}

TEST_F(SettingsTest, OneMusicPlayerPlaysOnAcrossALevelAndStillObeysTheSwitches) {
  load("StartScene");
  wait(0.5);
  // Kept across two scene loads to be compared with the player found afterwards: the same address
  // is what shows that the player outlived both scenes.
  MusicControler* first = music();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(musicSource().isPlaying());
  // Uses up the first start of the piece, so that the zero below covers only the trip to the level
  // and back.
  played("music");
  load("Level_1");
  testing::closeOpeningLook(engine);
  engine->prefs().setInt(state::kGameIsOpen, 1);
  load("StartScene");
  wait(0.5);
  EXPECT_EQ(music(), first);
  EXPECT_TRUE(musicSource().isPlaying());
  EXPECT_EQ(played("music"), 0) << "the piece was neither interrupted nor restarted";
  int players = 0;
  // Only root objects are examined. A second player brought by the reloaded start scene and left
  // standing there would make the count 2.
  for (platform::SceneObject* root : engine->world().roots()) players += root->getComponent<MusicControler>() ? 1 : 0;
  EXPECT_EQ(players, 1);

  engine->world().findComponent<startscene::StartSceneNav>()->StartToSettings();
  wait(1.0);
  // This switch belongs to the newly loaded scene while the player dates from the first one, so
  // the call shows that the new panel still reaches the old player.
  engine->world().findComponent<SoundControl>()->TurnMusicOff();
  EXPECT_FALSE(musicSource().isPlaying());
}

// The flag is stored before the load, so the player starts with music off. The player must exist
// all the same, as musicSource() dereferences it; the five seconds leave room for a late start to
// be noticed.
TEST_F(SettingsTest, WithMusicOffAtTheStartNoMusicPlays) {
  engine->prefs().setInt(state::kMusicState, 0);
  load("StartScene");
  wait(5.0);
  EXPECT_EQ(played("music"), 0);
  EXPECT_FALSE(musicSource().isPlaying());
}

// The test stores none of the three values itself. Each default has to appear both in the prefs
// and on its slider, and the volume in the audio source as well.
TEST_F(SettingsTest, AFirstVisitShowsTheDefaultSliderValues) {
  openSettings();
  EXPECT_FLOAT_EQ(engine->prefs().getFloat(state::kCameraSpeedSett), 0.3f);
  EXPECT_FLOAT_EQ(engine->prefs().getFloat(state::kJoystickSensitivitySett), 120.0f);
  EXPECT_FLOAT_EQ(engine->prefs().getFloat(state::kMusicVolumeSett), 0.75f);
  EXPECT_FLOAT_EQ(slider("CameraSpeed").value(), 0.3f);
  EXPECT_FLOAT_EQ(slider("JoystickSensitivity").value(), 120.0f);
  EXPECT_FLOAT_EQ(slider("MusicVolume").value(), 0.75f);
  EXPECT_FLOAT_EQ(musicSource().volume(), 0.75f);
}

// All three values differ from the defaults of 0.3, 120 and 0.75, so a slider that ignored the
// store would fail.
TEST_F(SettingsTest, StoredValuesReachTheSlidersAndTheMusic) {
  platform::PrefStore& prefs = engine->prefs();
  prefs.setFloat(state::kCameraSpeedSett, 0.8f);
  prefs.setFloat(state::kJoystickSensitivitySett, 200.0f);
  prefs.setFloat(state::kMusicVolumeSett, 0.25f);
  openSettings();
  EXPECT_FLOAT_EQ(slider("CameraSpeed").value(), 0.8f);
  EXPECT_FLOAT_EQ(slider("JoystickSensitivity").value(), 200.0f);
  EXPECT_FLOAT_EQ(slider("MusicVolume").value(), 0.25f);
  EXPECT_FLOAT_EQ(musicSource().volume(), 0.25f);
}

TEST_F(SettingsTest, TheMusicVolumeFollowsTheSliderWhileItIsDragged) {
  openSettings();
  platform::UiSystem& ui = engine->ui();
  const platform::Rect2 track = platform::screenRectOf(object("MusicVolume"));
  // The drag starts at half the track, so each fraction in the loop lies further left than the
  // point before it. On a track with x 100 and width 200 the pointer goes from 200 to 180, 140 and
  // 110.
  const glm::vec2 middle{track.x + track.w * 0.5f, track.y + track.h * 0.5f};
  ui.pointerDown(platform::kMousePointerId, middle);
  // Read after the press, which may itself move the slider, so the first step is compared with the
  // volume at the middle.
  float last = musicSource().volume();
  for (const float fraction : {0.4f, 0.2f, 0.05f}) {
    ui.pointerMove(platform::kMousePointerId, {track.x + track.w * fraction, middle.y});
    // No frame runs between the move and this read: volume, slider and stored value must all have
    // changed within the pointer event.
    const float volume = musicSource().volume();
    EXPECT_LT(volume, last);
    EXPECT_FLOAT_EQ(volume, slider("MusicVolume").value());
    EXPECT_FLOAT_EQ(volume, engine->prefs().getFloat(state::kMusicVolumeSett));
    last = volume;
  }
  // Released where the last move ended, so that letting go brings no further change. The log is
  // examined only after this and does not settle whether the line is written during the drag.
  ui.pointerUp(platform::kMousePointerId, {track.x + track.w * 0.05f, middle.y});
  EXPECT_TRUE(log.has("Settings:MusicVolumeSett = "));
}

// 0.5 and 90 differ from the defaults of 0.3 and 120, so a value left over from opening the panel
// cannot satisfy the checks. setValue() must reach the store and the log without any pointer
// event.
TEST_F(SettingsTest, SliderChangesAreStoredAndLogged) {
  openSettings();
  slider("CameraSpeed").setValue(0.5f);
  slider("JoystickSensitivity").setValue(90.0f);
  EXPECT_FLOAT_EQ(engine->prefs().getFloat(state::kCameraSpeedSett), 0.5f);
  EXPECT_FLOAT_EQ(engine->prefs().getFloat(state::kJoystickSensitivitySett), 90.0f);
  EXPECT_TRUE(log.has("Settings:CameraSpeedValue = 0.5"));
  EXPECT_TRUE(log.has("Settings:JoystickSensitivityValue = 90"));
}

TEST_F(SettingsTest, QualityStartsFromTheRendererAndAppliesTheChoice) {
  // Read before the panel opens, as opening it may apply a level. This is the renderer's own
  // choice, which the panel has to take over when none is stored.
  const int initial = engine->renderer().qualityLevel();
  openSettings();
  EXPECT_EQ(engine->prefs().getInt(state::kQualityState), initial);
  auto& dropdown = *object("Quality").getComponent<platform::UiDropdown>();
  EXPECT_EQ(dropdown.value(), initial);
  dropdown.setValue(0);
  EXPECT_EQ(engine->renderer().qualityLevel(), 0);
  EXPECT_EQ(engine->prefs().getInt(state::kQualityState), 0);
}

TEST_F(SettingsTest, AStoredQualityIsAppliedAndOneOutOfRangeIsClamped) {
  struct Case {
    int stored;
    int applied;
  };
  // The highest valid level is one less than the count. With three levels top is 2, a stored 7 is
  // applied as 2 and a stored -3 as 0.
  const int top = engine->renderer().qualityLevelCount() - 1;
  const Case cases[] = {{0, 0}, {top, top}, {top + 5, top}, {-3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Stored before the scene is loaded again, so each pass tests what opening the panel does with
    // the value and not what a change of the dropdown does.
    engine->prefs().setInt(state::kQualityState, c.stored);
    openSettings();
    EXPECT_EQ(engine->renderer().qualityLevel(), c.applied);
    EXPECT_EQ(object("Quality").getComponent<platform::UiDropdown>()->value(), c.applied);
  }
}

TEST_F(SettingsTest, ALevelHasTheTwoSlidersAndItsJoystickReadsThem) {
  // Must precede the load, as the level's slider is expected to show 180 without being touched.
  engine->prefs().setFloat(state::kJoystickSensitivitySett, 180.0f);
  load("Level_1");
  platform::SceneObject& pannel = object("LevelSettingsPannel");
  EXPECT_EQ(countNamed(pannel, "JoystickSensitivity"), 1) << "a stand-in slider would make two";
  platform::UiSlider& joystickSlider =
      *pannel.findDescendant("JoystickSensitivity")->getComponent<platform::UiSlider>();
  EXPECT_NE(pannel.findDescendant("CameraSpeed"), nullptr);
  EXPECT_EQ(pannel.findDescendant("MusicVolume"), nullptr);
  auto* joystick = engine->world().findComponent<player::Joystick>();
  ASSERT_NE(joystick, nullptr);
  // Compares addresses: the joystick must hold this very slider. One with the same name and value
  // would not do, since moving the panel's slider would then leave the joystick's reading
  // unchanged.
  EXPECT_EQ(joystick->JoystickSensitivity.get(), &joystickSlider);
  EXPECT_FLOAT_EQ(joystickSlider.value(), 180.0f);
  joystickSlider.setValue(100.0f);
  EXPECT_FLOAT_EQ(engine->prefs().getFloat(state::kJoystickSensitivitySett), 100.0f);
}

}  // namespace
}  // namespace mz::settings
