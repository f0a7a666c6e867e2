/*
 * Places what a level is played with: the clock card and star row on the canvas, the trigger
 * volumes at the start and the exit, and the arrow and light that mark the exit. buildLevelPlay()
 * makes the clock first, because the start trigger and the exit trigger both take a pointer to it.
 * The clock and the tip's closing animation are created switched off and handed to the start
 * trigger. World sizes are multiples of the settings' sizeWall, so the volumes grow with the
 * cells. The context must already hold the root object; the clock and the exit trigger are
 * recorded there for later builders.
 */
#include "scenes/level_play.h"

#include <algorithm>

#include "cloud/cloud_ones_services.h"
#include "level/end_arrow_animation_controler.h"
#include "level/end_light_trigger.h"
#include "level/end_trigger.h"
#include "level/in_game_star_disp.h"
#include "level/start_time_display.h"
#include "level/time_display.h"
#include "maze/level_cells.h"
#include "maze/level_settings.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip_factory.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui_text.h"
#include "scenes/effects.h"
#include "scenes/level_context.h"
#include "scenes/level_ui.h"
#include "state/pref_keys.h"
#include "state/scene_names.h"

namespace mz::scenes {

using platform::SceneObject;
using platform::World;
namespace ui = platform::ui;

namespace {

constexpr std::string_view kTipText = "Find the glowing arrow in the far corner of the maze!";
constexpr std::string_view kHintNoticeText = "Lost? A hint shows you the way.";
constexpr float kStarSide = 40.0f;
constexpr float kArrowScale = 1.3f;
constexpr platform::Color kArrowGold{1.0f, 0.80f, 0.25f, 1.0f};
constexpr platform::Color kExitGlow{1.0f, 0.85f, 0.45f, 1.0f};

// Frees the exit's own mesh and material with the scene, so that reloading levels leaks nothing.
class OwnedRenderResources : public platform::ComponentOf<OwnedRenderResources> {
 public:
  static constexpr std::string_view kTypeName = "OwnedRenderResources";
  // The component has no work per frame; it exists for its onDestroyed().
  OwnedRenderResources() { setReceivesSteps(false); }
  // These handles are owned here, so nothing else may free them. buildArrow() fills them right
  // after it creates the resources.
  platform::MeshHandle mesh;
  platform::MaterialHandle material;
  // A world may have no renderer to ask; then nothing is freed.
  void onDestroyed() override {
    if (platform::Renderer* renderer = platform::rendererOf(world())) {
      renderer->freeMesh(mesh);
      renderer->freeMaterial(material);
    }
  }
};

// A volume `height` tall standing just above the floor of `cell`, so that the character's capsule
// reaches into it whatever the cell size.
glm::vec3 volumeCentre(const maze::LevelSettings& level, int cell, float height) {
  // With a height of 3.2 the centre lies 0.1 + 1.6 = 1.7 above the floor, so the volume spans 0.1
  // to 3.3.
  return maze::cellFloorCentre(level, cell) + glm::vec3(0.0f, 0.1f + 0.5f * height, 0.0f);
}

// Makes a box that detects overlaps but blocks nothing. The caller adds the component that reacts
// to it.
SceneObject& volume(World& world, const char* name, SceneObject* parent, const glm::vec3& position,
                    const glm::vec3& size) {
  SceneObject& object = world.create(name, parent);
  object.setWorldPosition(position);
  auto& box = object.addComponent<platform::BoxCollider>();
  box.setSize(size);
  box.setTrigger(true);
  return object;
}

// Builds the clock card and the hint notice, and returns the clock component so that
// buildLevelPlay() can pass it to the triggers and the context.
level::TimeDisplay& buildClock(LevelContext& context, SceneObject& pannel) {
  const maze::LevelSettings& level = context.settings;
  SceneObject& card = ui::card(pannel, "ClockCard", {ui::Anchor::Top, {0.0f, -ui::kGap}, {200.0f, 64.0f}});
  SceneObject& clock = ui::text(card, "TimeDisplay", "00:00", {ui::Anchor::Stretch, {0.0f, 0.0f}, {0.0f, 0.0f}}, 40.0f);
  // The digits must stay on one line, whatever width the card has.
  clock.getComponent<platform::UiText>()->wrap = false;
  auto& display = clock.addComponent<level::TimeDisplay>();
  // The star limits come from the level's settings, so tuning a level needs no change here.
  display.LevelNumber = level.level;
  display.SecondsForBonusStar = level.SecondsForBonusStar;
  display.SecondsForThreeStar = level.SecondsForThreeStar;
  display.SecondsForTwoStar = level.SecondsForTwoStar;
  display.SecondsForOneStar = level.SecondsForOneStar;
  display.setEnabled(false);  // the start trigger switches it on

  // Starts 16 below the star row, which ends at -88 - 40 = -128. It is hidden at first, and the
  // clock holds the reference through which it can be shown.
  SceneObject& notice = ui::card(pannel, "UseAHintNotif", {ui::Anchor::Top, {0.0f, -144.0f}, {460.0f, 56.0f}});
  ui::text(notice, "Text", kHintNoticeText, {ui::Anchor::Stretch, {0.0f, 0.0f}, {-2.0f * ui::kGap, 0.0f}});
  notice.setActive(false);
  display.UseAHintNotif = notice.ref();
  return display;
}

// Four stars of side 40 with three gaps between them: the last one ends at 3 * (40 + gap) + 40,
// which is exactly the row's width.
void buildStarRow(SceneObject& pannel) {
  const float width = 4.0f * kStarSide + 3.0f * ui::kGap;
  SceneObject& row = ui::element(pannel, "InGameStarDisp", {ui::Anchor::Top, {0.0f, -88.0f}, {width, kStarSide}});
  auto& stars = row.addComponent<level::InGameStarDisp>();
  // Runs parallel to the names below: entry i of both arrays must mean the same star.
  platform::ObjectRef* fields[] = {&stars.FirstStar, &stars.SecondStar, &stars.ThirdStar, &stars.BonusStar};
  const char* names[] = {"FirstStar", "SecondStar", "ThirdStar", "BonusStar"};
  for (int i = 0; i < 4; ++i) {
    const float x = static_cast<float>(i) * (kStarSide + ui::kGap);  // the bonus star a gap apart
    *fields[i] = starInSlot(row, names[i], {ui::Anchor::Left, {x, 0.0f}, {kStarSide, kStarSide}}).ref();
  }
}

// Builds the tip, its closing animation and the volumes that tell when the character leaves the
// start cell, then hands the first two and the clock to the trigger component.
void buildStartTrigger(LevelContext& context, SceneObject& controls, level::TimeDisplay& clock) {
  SceneObject& tip = ui::card(controls, "TimeTip", {ui::Anchor::Bottom, {0.0f, ui::kPadding}, {600.0f, 64.0f}});
  ui::text(tip, "Text", kTipText, {ui::Anchor::Stretch, {0.0f, 0.0f}, {-2.0f * ui::kGap, 0.0f}});
  auto& closing = tip.addComponent<platform::Animator>();
  closing.addState(std::string(state::kCloseTimeTipAnim), platform::panelExitClip());
  // The single state is also the default, so switching the animator on is enough to play it.
  closing.setDefaultState(std::string(state::kCloseTimeTipAnim));
  closing.setEnabled(false);  // the start trigger switches it on

  // The character stands in the start cell when the level opens: the clock waits until it walks
  // out, through the doorway to either neighbour of the corner cell.
  const maze::LevelSettings& level = context.settings;
  const float s = static_cast<float>(level.sizeWall);
  const int first = maze::startCell(level);
  SceneObject& start = context.engine.world().create("StartTimeDisplay", context.root);
  start.setWorldPosition(volumeCentre(level, first, 0.8f * s));
  // Cells are numbered row by row, so +1 is the next column and +xSize the next row. From cell 0
  // in a maze 5 wide these are cells 1 and 5.
  for (const int next : {first + 1, first + level.xSize}) {
    if (next >= level.xSize * level.ySize) continue;  // a maze of one row has no second neighbour
    // Its length is one cell, so dividing it by s gives the unit direction used for the size
    // below.
    const glm::vec3 toNext = maze::cellFloorCentre(level, next) - maze::cellFloorCentre(level, first);
    auto& doorway = start.addComponent<platform::BoxCollider>();
    doorway.setCenter(0.7f * toNext);  // from the cells' shared edge 0.4 s into the next cell
    // Half as deep along the walking direction as across it. With s = 4 and the neighbour along x,
    // the centre is at 2.8 and the depth is 3.2 - 1.6 = 1.6, so the box runs from 2.0, the shared
    // edge, to 3.6. abs() keeps the size positive for a neighbour in a negative direction.
    doorway.setSize(glm::vec3(0.8f * s) - 0.4f * s * glm::abs(toNext / s));
    doorway.setTrigger(true);
  }
  // One component serves the doorway boxes together, as they sit on the same object.
  auto& trigger = start.addComponent<level::StartTimeDisplay>();
  trigger.TimeDisplay = &clock;
  trigger.TimeTip = tip.ref();
  trigger.CloseTimeTipAnim = &closing;
}

// The volume is 0.6 of a cell wide, which leaves 0.2 on each side: with s = 4 the character must
// come 0.8 into the exit cell before it touches the volume.
level::EndTrigger& buildExitTrigger(LevelContext& context, SceneObject& controls, level::TimeDisplay& clock) {
  const maze::LevelSettings& level = context.settings;
  const float s = static_cast<float>(level.sizeWall);
  SceneObject& exit = volume(context.engine.world(), "EndTrigger", context.root,
                             volumeCentre(level, maze::exitCell(level), 0.8f * s), {0.6f * s, 0.8f * s, 0.6f * s});
  auto& trigger = exit.addComponent<level::EndTrigger>();
  trigger.CoinsForZeroStar = level.CoinsForZeroStar;
  trigger.CoinsForOneStar = level.CoinsForOneStar;
  trigger.CoinsForTwoStar = level.CoinsForTwoStar;
  trigger.CoinsForThreeStar = level.CoinsForThreeStar;
  trigger.CoinsForBonusStar = level.CoinsForBonusStar;
  // The key is built from the level number, so each level keeps its own record of having been
  // played.
  trigger.Level_Num_PlayedBefore = state::levelPlayedBeforeKey(level.level);
  trigger.TimeDisplay = &clock;
  trigger.PlayerControlPannel = controls.ref();
  return trigger;
}

// The stand holds the place in the maze; the scale, mesh and animator belong to its child, so the
// hover does not disturb the stand's position.
void buildArrow(LevelContext& context) {
  platform::Engine& engine = context.engine;
  const maze::LevelSettings& level = context.settings;
  const float s = static_cast<float>(level.sizeWall);
  SceneObject& stand = engine.world().create("EndArrow", context.root);
  const glm::vec3 floor = maze::cellFloorCentre(level, maze::exitCell(level));
  // The cap keeps the arrow from rising too high in large cells: s = 4 gives 2.8, while s = 5
  // would give 3.5 and is held at 3.2.
  stand.setWorldPosition(floor + glm::vec3(0.0f, std::min(0.7f * s, 3.2f), 0.0f));

  SceneObject& arrow = engine.world().create("Arrow", &stand);
  arrow.setLocalScale(glm::vec3(kArrowScale));
  // Sits on the arrow itself, so the mesh and material are released together with the object that
  // draws them.
  auto& resources = arrow.addComponent<OwnedRenderResources>();
  platform::Renderer& renderer = engine.renderer();
  resources.mesh = renderer.createMesh(exitArrowMesh());
  platform::MaterialDesc gold;
  gold.color = kArrowGold;
  gold.emission = {1.0f, 0.7f, 0.2f, 0.6f};  // it glows in the shade of the walls too
  resources.material = renderer.createMaterial(gold);
  arrow.addComponent<platform::MeshRenderer>(resources.mesh, resources.material);

  auto& animator = arrow.addComponent<platform::Animator>();
  // The arrow gets the hover states of the whole range of levels, not just its own. They are in
  // place before the controller below is added, and no default is set here.
  for (int n = 1; n <= state::kLevelCount; ++n) {
    animator.addState(level::arrowStateNameOfLevel(n), platform::hoverClip(platform::arrowHoverStyle(n)));
  }
  arrow.addComponent<level::EndArrowAnimationControler>();
}

void buildExitLight(LevelContext& context) {
  World& world = context.engine.world();
  const maze::LevelSettings& level = context.settings;
  const float s = static_cast<float>(level.sizeWall);
  const glm::vec3 floor = maze::cellFloorCentre(level, maze::exitCell(level));

  SceneObject& lamp = world.create("EndLight", context.root);
  lamp.setWorldPosition(floor + glm::vec3(0.0f, 0.8f * s, 0.0f));
  auto& light = lamp.addComponent<platform::Light>(platform::LightType::Point);
  light.color = kExitGlow;
  light.intensity = 2.0f;
  // Reaches two cells from the lamp: 8 units with s = 4.
  light.range = 2.0f * s;
  // Without shadows the walls do not stop the glow, so it also shows beyond the exit cell.
  light.castShadows = false;

  // The cells next to the exit: the light greets the character as it comes round the last corner.
  SceneObject& near = volume(world, "EndLightTrigger", context.root,
                             volumeCentre(level, maze::exitCell(level), 0.8f * s), {3.0f * s, 0.8f * s, 3.0f * s});
  near.addComponent<level::EndLightTrigger>().EndLight = lamp.ref();
}

}  // namespace

// Needs context.root, the parent of the world objects made here. The canvas and the control panel
// are fetched through ensure functions, so no earlier builder has to have made them.
void buildLevelPlay(LevelContext& context) {
  cloud::ensureCloudOnesServices(context.engine.world());
  SceneObject& controls = ensurePlayerControlPannel(context);
  // Beside the play controls, not on them: a hidden object's components get no frame steps, and
  // pausing and the sequences that hide the controls must not stop the clock while time runs.
  SceneObject& clockPannel = ui::panel(ensureLevelCanvas(context), "LevelClockPannel");
  // Must come before the two triggers, which keep its address.
  level::TimeDisplay& clock = buildClock(context, clockPannel);
  buildStarRow(clockPannel);
  buildStartTrigger(context, controls, clock);
  context.timeDisplay = &clock;
  context.endTrigger = &buildExitTrigger(context, controls, clock);
  buildArrow(context);
  buildExitLight(context);
}

}  // namespace mz::scenes
