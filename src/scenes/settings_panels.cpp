/*
 * Builds the rows of the settings cards and ties each control to the component that answers it.
 * Small row builders make the widgets, bind their events to handlers by name and store references
 * to them in that component; the two public functions then lay the rows out on a card. The start
 * scene gets the full box, while a level gets the two sensitivity sliders and the key controls. A
 * level's context is both read and updated, so the builders that put the joystick, pause menu and
 * panels into it have to run first if these are to be wired up.
 */
#include "scenes/settings_panels.h"

#include <string>
#include <vector>

#include "level/pause_menu_control.h"
#include "lifecycle/notification_handler.h"
#include "lifecycle/on_application_paused.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_dropdown.h"
#include "platform/ui/ui_slider.h"
#include "player/joystick.h"
#include "scenes/controls_box.h"
#include "scenes/level_context.h"
#include "scenes/level_ui.h"
#include "settings/ads_switch.h"
#include "settings/graphics_settings.h"
#include "settings/option_switch.h"
#include "settings/sensitivity_manager.h"
#include "settings/sound_control.h"
#include "startscene/loading_pannel_tip.h"
#include "state/pref_keys.h"
#include "state/scene_names.h"

namespace mz::scenes {

namespace {

namespace ui = platform::ui;
using platform::Icon;
using platform::SceneObject;
using platform::UiSlider;
using ui::Anchor;
using ui::ButtonStyle;
using ui::Place;

// Two columns of this width fill the 1000-wide settings card: the left one runs from 48 to 480 and
// the right one from 520 to 952, which leaves a margin of 48 on both sides.
constexpr glm::vec2 kRowSize{432.0f, ui::kTouchTarget};
constexpr float kRowPitch = 80.0f;
constexpr glm::vec2 kLevelRowSize{560.0f, ui::kTouchTarget};

// Rows count from 0 at the top, and y grows more negative downwards: index 0 lies at -112, index 3
// at -112 - 240 = -352 and index 5, the last one used, at -512.
Place row(float column, int index) {
  return {Anchor::TopLeft, {column, -112.0f - kRowPitch * static_cast<float>(index)}, kRowSize};
}

// The object has to carry the UiSlider itself, because the result of the lookup is dereferenced at
// once. Callers pass what ui::sliderRow returned.
UiSlider& sliderOf(SceneObject& object) { return *object.getComponent<UiSlider>(); }

// A label with an on-button and an off-button in the same place; SoundControl shows one of them.
struct Switch {
  SceneObject* on;
  SceneObject* off;
};
// Both buttons are built active and on top of each other, so the component that receives them has
// to hide one. They are direct children of the row, which optionSwitchRow relies on when it
// reaches the row through the on-button's parent.
Switch switchRow(SceneObject& parent, const std::string& name, std::string_view label, Icon icon, const Place& where) {
  SceneObject& r = ui::element(parent, name + "Row", where);
  auto& caption = *ui::text(r, "Label", label, {Anchor::Left, {0.0f, 0.0f}, {200.0f, ui::kTouchTarget}}, ui::kBodyPx,
                            ui::kInk, platform::HAlign::Left)
                       .getComponent<platform::UiText>();
  // The caption has 200 units beside a toggle of 180 in a row of 432, so it is kept to a single
  // line.
  caption.wrap = false;
  const Place toggle{Anchor::Right, {0.0f, 0.0f}, {180.0f, ui::kTouchTarget}};
  return {&ui::button(r, name + "OnButton", "On", ButtonStyle::Play, toggle, icon),
          &ui::button(r, name + "OffButton", "Off", ButtonStyle::Off, toggle, icon)};
}

// A switch row for one saved flag, run by its own OptionSwitch.
void optionSwitchRow(SceneObject& parent, const std::string& name, std::string_view label, Icon icon,
                     std::string_view key, const Place& where) {
  const Switch pair = switchRow(parent, name, label, icon, where);
  // The component sits on the row and not on the shared box, so each flag has an OptionSwitch with
  // its own key and its own pair of buttons.
  auto& option = pair.on->parent()->addComponent<settings::OptionSwitch>();
  option.Key = key;
  option.OnButton = pair.on->ref();
  option.OffButton = pair.off->ref();
  ui::bindClick(*pair.on, option, "OnButtonPressed");
  ui::bindClick(*pair.off, option, "OffButtonPressed");
}

void invertCameraRow(SceneObject& parent, const Place& where) {
  optionSwitchRow(parent, "InvertCamera", "Invert camera", Icon::Restart, state::kInvertCameraSett, where);
}

void ghostRow(SceneObject& parent, const Place& where) {
  optionSwitchRow(parent, "Ghost", "Ghost", Icon::Play, state::kGhostSett, where);
}

void reducedMotionRow(SceneObject& parent, const Place& where) {
  optionSwitchRow(parent, "ReducedMotion", "Reduced motion", Icon::Pause, state::kReducedMotionSett, where);
}

// The camera-speed and joystick sliders, bound to `manager`, at their first-visit values.
void sensitivitySliders(SceneObject& parent, settings::SensitivityManager& manager, const Place& camera,
                        const Place& joystick) {
  SceneObject& speed = ui::sliderRow(parent, "CameraSpeed", "Camera speed", kCameraSpeedMin, kCameraSpeedMax,
                                     settings::kDefaultCameraSpeed, false, camera);
  SceneObject& sensitivity =
      ui::sliderRow(parent, std::string(state::kJoystickSensitivity), "Joystick sensitivity", kJoystickSensitivityMin,
                    kJoystickSensitivityMax, settings::kDefaultJoystickSensitivity, true, joystick);
  // Handlers are bound by their names as strings, so renaming one in the manager has to be
  // repeated here. The manager also gets the sliders themselves, and it needs both the binding and
  // the reference.
  ui::bindValue(speed, manager, "CameraSpeedChanged");
  ui::bindValue(sensitivity, manager, "JoystickSensitivityChanged");
  manager.CameraSpeed = &sliderOf(speed);
  manager.JoystickSensitivity = &sliderOf(sensitivity);
}

// The player's ads switch, apart from the sound switches: it answers to the ads layer, not the music.
void adsSwitchRow(SceneObject& box, const Place& where) {
  auto& ads = box.addComponent<settings::AdsSwitch>();
  const Switch pair = switchRow(box, "Ads", "Ads", Icon::Play, where);
  ads.AdsOnButton = pair.on->ref();
  ads.AdsOffButton = pair.off->ref();
  ui::bindClick(*pair.on, ads, "AdsOnButtonPressed");
  ui::bindClick(*pair.off, ads, "AdsOffButtonPressed");
}

// The left column takes rows 0 to 5 and the right column rows 0 to 3. Rows 4 and 5 on the right
// stay free for the two buttons that buildStartSettingsPannel adds, so a new row on that side
// would collide with them.
void buildSettingsBox(platform::Engine& engine, SceneObject& box, settings::SensitivityManager& manager) {
  constexpr float kLeft = 48.0f;
  constexpr float kRight = 520.0f;
  // One SoundControl serves both the sound and the music pair, so it sits on the box, above the
  // two rows.
  auto& switches = box.addComponent<settings::SoundControl>();
  const Switch sound = switchRow(box, "Sound", "Sound", Icon::Sound, row(kLeft, 0));
  const Switch music = switchRow(box, "Music", "Music", Icon::Music, row(kLeft, 1));
  switches.SoundOnButton = sound.on->ref();
  switches.SoundOffButton = sound.off->ref();
  switches.MusicOnButton = music.on->ref();
  switches.MusicOffButton = music.off->ref();
  ui::bindClick(*sound.on, switches, "SoundOnButtonPressed");
  ui::bindClick(*sound.off, switches, "SoundOffButtonPressed");
  ui::bindClick(*music.on, switches, "MusicOnButtonPressed");
  ui::bindClick(*music.off, switches, "MusicOffButtonPressed");

  SceneObject& volume = ui::sliderRow(box, "MusicVolume", "Music volume", 0.0f, 1.0f, settings::kDefaultMusicVolume,
                                      false, row(kLeft, 2));
  ui::bindValue(volume, manager, "MusicVolumeChanged");
  manager.MusicVolume = &sliderOf(volume);

  const platform::Renderer& renderer = engine.renderer();
  // The names are collected in level order, so option i of the dropdown is quality level i and the
  // renderer's current level can be passed directly as the selected index.
  std::vector<std::string> levels;
  levels.reserve(static_cast<size_t>(renderer.qualityLevelCount()));
  for (int i = 0; i < renderer.qualityLevelCount(); ++i) levels.emplace_back(renderer.qualityLevelName(i));
  auto& graphics = box.addComponent<settings::GraphicsSettings>();
  SceneObject& quality =
      ui::dropdownRow(box, "Quality", "Quality", std::move(levels), renderer.qualityLevel(), row(kRight, 0));
  ui::bindValue(quality, graphics, "SetQuality");
  graphics.Quality = quality.getComponent<platform::UiDropdown>();

  sensitivitySliders(box, manager, row(kRight, 1), row(kRight, 2));
  invertCameraRow(box, row(kLeft, 3));
  reducedMotionRow(box, row(kRight, 3));
  adsSwitchRow(box, row(kLeft, 4));
  ghostRow(box, row(kLeft, 5));
}

// Returns the box and hands its back button out through `back`, which is overwritten whatever it
// held before. The button is left without a click handler for the caller's caller to bind.
SceneObject& buildGoogleSettingsBox(SceneObject& card, SceneObject*& back) {
  SceneObject& box = ui::element(card, "GoogleSettingsBox", {Anchor::Stretch, {0.0f, 0.0f}, {0.0f, 0.0f}});
  ui::text(box, "GoogleSettingsTitle", "Game services", {Anchor::Top, {0.0f, -104.0f}, {800.0f, 48.0f}}, 32.0f);
  ui::text(box, "GoogleSettingsText", "Sign in to keep your progress in the cloud and to compare your times.",
           {Anchor::Top, {0.0f, -160.0f}, {800.0f, 64.0f}}, ui::kBodyPx, ui::kMutedInk);
  back = &ui::button(box, "GoogleSettingsBackButton", "Back", ButtonStyle::Menu,
                     {Anchor::Bottom, {0.0f, 36.0f}, {280.0f, 72.0f}}, Icon::Back);
  // This box stretches over the same card as the settings box, so it starts hidden and just one of
  // the two may show at a time.
  box.setActive(false);
  return box;
}

// The level's settings card: another builder's, or one made here like the pause menu's panels.
SceneObject& levelSettingsCard(LevelContext& context) {
  if (!context.levelSettingsPannel) {
    SceneObject& panel = ui::panel(ensureLevelCanvas(context), std::string(state::kLevelSettingsPannel), true);
    // The new card and panel are both written to the context, so a later call finds them there and
    // adds to them instead of building a second panel.
    context.levelSettingsCard =
        &ui::card(panel, std::string(state::kSettingsCard), {Anchor::Center, {0.0f, 0.0f}, kSettingsCardSize});
    ui::title(*context.levelSettingsCard, "Title", "Settings");
    panel.setActive(false);
    context.levelSettingsPannel = &panel;
  }
  // A panel that came from another builder without a card of its own serves as the card itself.
  return context.levelSettingsCard ? *context.levelSettingsCard : *context.levelSettingsPannel;
}

// A joystick slider another builder put there while the settings had none goes, row and all.
void removeStandInSlider(const LevelContext& context, SceneObject& card) {
  if (!context.joystickSensitivity) return;
  SceneObject& standIn = context.joystickSensitivity->object();
  SceneObject* rowOf = standIn.parent();
  // The whole row goes only if the parent has the row's name and is not the card. A slider placed
  // directly on the card is destroyed alone, since taking its parent would take the card with it.
  // The context still points to the removed slider until the caller replaces that pointer.
  card.world().destroy(rowOf && rowOf != &card && rowOf->name() == state::kJoystickSensitivityRow ? *rowOf : standIn);
}

}  // namespace

StartSettingsPannel buildStartSettingsPannel(platform::Engine& engine, SceneObject& canvas) {
  platform::World& world = engine.world();
  StartSettingsPannel parts;
  SceneObject& pannel = ui::panel(canvas, "SettingsPannel", true);
  SceneObject& card =
      ui::card(pannel, std::string(state::kSettingsCard), {Anchor::Center, {0.0f, 0.0f}, kSettingsCardSize});
  ui::title(card, "Title", "Settings");
  parts.backButton = &ui::iconButton(card, "SettingsBackButton", Icon::Back, ButtonStyle::Light,
                                     {Anchor::TopLeft, {ui::kGap, -ui::kGap}, {ui::kTouchTarget, ui::kTouchTarget}});
  // The animator is given the same name constant as the card above, so the two have to change
  // together.
  parts.animator =
      &addPanelAnimator(pannel, state::kSettingsCard, state::kEntrySettingsPannelAnim, state::kExitSettingsPannelAnim);
  parts.animator->setDefaultState(std::string(state::kEntrySettingsPannelAnim));

  // The sliders' manager starts with the scene, not with the hidden panel.
  auto& manager = world.create("SensitivityManager").addComponent<settings::SensitivityManager>();
  SceneObject& box = ui::element(card, "SettingsBox", {Anchor::Stretch, {0.0f, 0.0f}, {0.0f, 0.0f}});
  buildSettingsBox(engine, box, manager);
  // Beside the ghost's switch in the last row, under "Change keys".
  parts.googleSettingsButton =
      &ui::button(box, "GoogleSettingsButton", "Game services", ButtonStyle::Menu, row(520.0f, 5), Icon::Leaderboard);
  parts.googleSettingsBox = &buildGoogleSettingsBox(card, parts.googleSettingsBackButton);
  // The 520 here and in the game-services button repeats kRight from buildSettingsBox, so moving
  // the right column means changing all three. The settings box must already exist, as the
  // controls box is built to take its place.
  buildControlsBox(card, box, row(520.0f, 4));

  pannel.setActive(false);
  parts.pannel = &pannel;
  parts.settingsBox = &box;
  return parts;
}

void buildLevelSettingsAndLifecycle(LevelContext& context) {
  platform::World& world = context.engine.world();
  SceneObject& card = levelSettingsCard(context);
  // The old slider goes before the new ones are made, so the card never holds two joystick
  // sliders.
  removeStandInSlider(context, card);
  // The manager hangs on the level's root and not on the settings panel, which may be hidden. Its
  // MusicVolume is not set here, because a level's card has no volume slider.
  auto& manager = world.create("SensitivityManager", context.root).addComponent<settings::SensitivityManager>();
  SceneObject& box = ui::element(card, "SettingsBox", {Anchor::Stretch, {0.0f, 0.0f}, {0.0f, 0.0f}});
  sensitivitySliders(box, manager, {Anchor::Center, {0.0f, 60.0f}, kLevelRowSize},
                     {Anchor::Center, {0.0f, -40.0f}, kLevelRowSize});
  buildControlsBox(card, box, {Anchor::Center, {0.0f, -150.0f}, kRowSize});
  // This replaces the pointer to the slider that may just have been destroyed. The joystick, if
  // the level has one, is pointed at the same new slider, so that both agree.
  context.joystickSensitivity = manager.JoystickSensitivity.get();
  if (context.joystick) context.joystick->JoystickSensitivity = manager.JoystickSensitivity;

  world.create("NotificationHandler", context.root).addComponent<lifecycle::NotificationHandler>();
  auto& leaving = world.create("OnApplicationPaused", context.root).addComponent<lifecycle::OnApplicationPaused>();
  // The context is read at this moment, so a pause menu control stored in it later would not reach
  // this component.
  leaving.PauseMenuControl = context.pauseMenuControl;
  if (context.playerControlPannel) leaving.PlayerControlPannel = context.playerControlPannel->ref();
  // The tip text is dereferenced whenever there is a loading panel, so whoever sets the panel in
  // the context has to set tipText too.
  if (context.lodaingPannel) startscene::addLoadingPannelTip(*context.lodaingPannel, *context.tipText);
}

}  // namespace mz::scenes
