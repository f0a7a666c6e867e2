#include "scenes/player_rig.h"

#include <vector>

#include "maze/level_cells.h"
#include "maze/level_settings.h"
#include "platform/anim/animator.h"
#include "platform/anim/locomotion.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_slider.h"
#include "player/character_controller_third_person.h"
#include "player/character_silhouette.h"
#include "player/fixed_touch_field.h"
#include "player/joystick.h"
#include "player/running_dust.h"
#include "player/third_person_camera_input.h"
#include "player/user_control_third_person.h"
#include "scenes/character_figure.h"
#include "scenes/character_shadow.h"
#include "scenes/effects.h"
#include "scenes/level_context.h"
#include "scenes/level_ui.h"
#include "shop/specks_light_manager.h"
#include "state/pref_keys.h"
#include "state/scene_names.h"

namespace mz::scenes {

namespace {

using platform::SceneObject;
namespace ui = platform::ui;

constexpr float kCapsuleRadius = 0.3f;
constexpr float kCapsuleHeight = 1.8f;
constexpr float kGroundProbe = 0.2f;
// Running speed per metre of cell: a cell in about 0.8 s.
constexpr float kRunSpeedPerCellMetre = 1.25f;
constexpr float kFieldOfView = 55.0f;  // vertical degrees
// The camera stands this high over the walls' tops and this far behind the character: steep
// enough to see into the corridors, close enough to keep the character large (docs/camera.md).
constexpr float kCameraOverWalls = 6.0f;
constexpr float kCameraBehind = 3.5f;
constexpr float kDefaultJoystickRange = 120.0f;
constexpr float kJoystickRangeMin = 40.0f;
constexpr float kJoystickRangeMax = 240.0f;
constexpr float kJoystickBase = 240.0f;  // reference pixels across
constexpr float kJoystickKnob = 104.0f;
constexpr platform::Color kJoystickBaseColor{1.0f, 1.0f, 1.0f, 0.28f};
constexpr platform::Color kJoystickKnobColor{1.0f, 1.0f, 1.0f, 0.85f};

}  // namespace

platform::LocomotionSettings characterGait(float cellSize) {
  platform::LocomotionSettings gait;
  gait.runSpeed = kRunSpeedPerCellMetre * cellSize;
  return gait;
}

SceneObject& buildPlayerCharacter(platform::World& world, SceneObject* parent, const glm::vec3& feet, float cellSize) {
  SceneObject& player = world.create("Player", parent);
  player.setTag("Player");
  player.setWorldPosition(feet);

  auto& capsule = player.addComponent<platform::CapsuleCollider>();
  capsule.setRadius(kCapsuleRadius);
  capsule.setHeight(kCapsuleHeight);
  capsule.setCenter({0.0f, kCapsuleHeight * 0.5f, 0.0f});
  capsule.setFriction(0.0f);  // slides along walls instead of sticking to them
  player.addComponent<platform::RigidBody>().setMass(1.0f);

  auto& animator = player.addComponent<platform::Animator>();
  platform::addLocomotionStates(animator, characterGait(cellSize));

  // A body resting on the floor sits right at its surface, where a probe of the default 0.1 (from
  // 0.1 above the feet) would end: reach a little below it.
  player.addComponent<player::CharacterControllerThirdPerson>().m_GroundCheckDistance = kGroundProbe;
  player.addComponent<player::UserControlThirdPerson>();
  const CharacterFigure figure = buildCharacterFigure(player);
  dressFromSavedState(player, figure);
  auto& specksLight = player.addComponent<shop::SpecksLightManager>();
  specksLight.SpecksLight = figure.specksLight->getComponent<platform::Light>();
  specksLight.SpecksLightObject = figure.specksLight->ref();
  return player;
}

namespace {

// Draws only the silhouette layer, over the main camera's picture, while walls hide the character.
void addSilhouetteCamera(SceneObject& camera, const platform::Camera& lens, SceneObject& player) {
  SceneObject& overlayObject = camera.world().create("SilhouetteCamera", &camera);
  auto& overlay = overlayObject.addComponent<platform::Camera>();
  overlay.fieldOfView = lens.fieldOfView;
  overlay.nearClip = lens.nearClip;
  overlay.farClip = lens.farClip;
  overlay.depth = lens.depth + 1.0f;
  overlay.clearMode = platform::ClearMode::DepthOnly;
  overlay.cullingMask = player::kSilhouetteLayer;
  overlay.setEnabled(false);
  auto& silhouette = camera.addComponent<player::CharacterSilhouette>();
  silhouette.Player = player.ref();
  silhouette.overlay = &overlay;
}

SceneObject& buildCamera(LevelContext& context, SceneObject& player, player::FixedTouchField& touchField) {
  SceneObject& camera = context.engine.world().create("MainCamera", context.root);
  camera.setTag(std::string(platform::Camera::kMainCameraTag));
  auto& lens = camera.addComponent<platform::Camera>();
  lens.fieldOfView = kFieldOfView;
  lens.cullingMask = ~player::kSilhouetteLayer;
  auto& orbit = camera.addComponent<player::ThirdPersonCameraInput>();
  orbit.TouchField = &touchField;
  orbit.Player = player.ref();
  orbit.CameraTransform = cameraOffsetFor(static_cast<float>(context.settings.sizeWall));
  orbit.place();
  addSilhouetteCamera(camera, lens, player);
  return camera;
}

// The slider the joystick reads its range from: the settings sub-panel's, or one made there (in a
// hidden stand-in panel while the level has none). Its value is the stored setting; storing
// changes is the settings' business.
platform::UiSlider& joystickSlider(LevelContext& context) {
  if (context.joystickSensitivity) return *context.joystickSensitivity;
  if (!context.levelSettingsPannel) {
    context.levelSettingsPannel =
        &ui::panel(ensureLevelCanvas(context), std::string(state::kLevelSettingsPannel), true);
    context.levelSettingsPannel->setActive(false);
  }
  const platform::PrefStore& prefs = context.engine.prefs();
  const float value = prefs.hasKey(state::kJoystickSensitivitySett) ? prefs.getFloat(state::kJoystickSensitivitySett)
                                                                    : kDefaultJoystickRange;
  SceneObject& slider =
      ui::sliderRow(context.levelSettingsCard ? *context.levelSettingsCard : *context.levelSettingsPannel,
                    std::string(state::kJoystickSensitivity), "Joystick sensitivity", kJoystickRangeMin,
                    kJoystickRangeMax, value, true, {ui::Anchor::Center, {0.0f, -40.0f}, {560.0f, 0.0f}});
  context.joystickSensitivity = slider.getComponent<platform::UiSlider>();
  return *context.joystickSensitivity;
}

// Puts `element` first among its siblings: drawn first, and the last to take the pointer.
void sendToBack(SceneObject& element) {
  SceneObject* parent = element.parent();
  if (!parent) return;
  const std::vector<SceneObject*> siblings = parent->children();
  for (SceneObject* sibling : siblings) {
    if (sibling != &element) bringToFront(*sibling);
  }
}

player::FixedTouchField& buildTouchField(SceneObject& controls) {
  SceneObject& area = ui::image(controls, "TouchField", {ui::Anchor::Stretch, {0.0f, 0.0f}, {0.0f, 0.0f}}, ui::kClear);
  sendToBack(area);
  return area.addComponent<player::FixedTouchField>();
}

void buildJoystick(LevelContext& context, SceneObject& controls) {
  SceneObject& base =
      ui::image(controls, "Joystick", {ui::Anchor::BottomLeft, {48.0f, 48.0f}, glm::vec2(kJoystickBase)},
                kJoystickBaseColor, kJoystickBase * 0.5f);
  SceneObject& knob = ui::image(base, "Handle", {ui::Anchor::Center, {0.0f, 0.0f}, glm::vec2(kJoystickKnob)},
                                kJoystickKnobColor, kJoystickKnob * 0.5f);
  auto& joystick = base.addComponent<player::Joystick>();
  joystick.handle = knob.ref();
  joystick.JoystickSensitivity = &joystickSlider(context);
  context.joystick = &joystick;
}

// The specks light's switch at the bottom right. The light starts on, so the label names the
// next press: "Off".
void buildSpecksLightSwitch(SceneObject& controls, SceneObject& player) {
  SceneObject& button =
      ui::button(controls, "LightSwitchButton", "Off", ui::ButtonStyle::Light,
                 {ui::Anchor::BottomRight, {-48.0f, 48.0f}, {150.0f, ui::kTouchTarget}}, platform::Icon::Energy);
  SceneObject& caption = ui::text(button, "LightSwitchCaption", "Specks light",
                                  {ui::Anchor::Top, {0.0f, 30.0f}, {200.0f, 28.0f}}, ui::kSmallPx, ui::kWhite);
  caption.getComponent<platform::UiText>()->bestFit = true;
  auto* light = player.getComponent<shop::SpecksLightManager>();
  light->OnOffText = button.findChild("Label")->getComponent<platform::UiText>();
  ui::bindClick(button, *light, "LightSwitch");
}

}  // namespace

glm::vec3 cameraOffsetFor(float wallHeight) { return {0.0f, wallHeight + kCameraOverWalls, -kCameraBehind}; }

namespace {

constexpr int kDustCapacity = 48;
constexpr platform::Color kDustColour{0.55f, 0.50f, 0.42f, 0.16f};

// Dust from the character's feet while it runs: at least three quarters of its running speed.
void addRunningDust(SceneObject& root, SceneObject& player, float cellSize) {
  auto& dust = player.addComponent<player::RunningDust>();
  dust.dust = &addParticles(root, "RunningDust", kDustCapacity, sparkMesh(), std::span(&kDustColour, 1));
  dust.runningSpeed = 0.75f * kRunSpeedPerCellMetre * cellSize;
}

}  // namespace

void buildPlayer(LevelContext& context) {
  const maze::LevelSettings& level = context.settings;
  // A hair above the start cell's floor, so that it settles onto it in the first steps.
  const glm::vec3 feet = maze::cellFloorCentre(level, maze::startCell(level)) + glm::vec3(0.0f, 0.02f, 0.0f);
  SceneObject& player =
      buildPlayerCharacter(context.engine.world(), context.root, feet, static_cast<float>(level.sizeWall));
  addBlobShadow(player);
  SceneObject& controls = ensurePlayerControlPannel(context);
  player::FixedTouchField& touchField = buildTouchField(controls);
  buildJoystick(context, controls);
  buildSpecksLightSwitch(controls, player);
  addRunningDust(*context.root, player, static_cast<float>(level.sizeWall));
  context.player = &player;
  context.mainCamera = &buildCamera(context, player, touchField);
}

}  // namespace mz::scenes
