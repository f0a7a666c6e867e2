/*
 * Dresses the exit cell in three places: glowing meshes stand in the world at the cell's floor
 * centre, a halo is added to the play controls, and a celebration component goes onto the end
 * trigger's object. World sizes follow the level's wall size, so the dressing scales with the
 * maze. The column is made first because both particle systems hang under it. The celebration is
 * then handed pointers to those systems and to the confetti overlay, so they must live as long as
 * it uses them. Without an end trigger nothing is built, and without a main camera only the halo
 * is left out.
 */
#include "scenes/exit_dressing.h"

#include <algorithm>
#include <vector>

#include "level/end_trigger.h"
#include "level/exit_beacon.h"
#include "level/exit_celebration.h"
#include "maze/level_cells.h"
#include "maze/level_settings.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_confetti.h"
#include "platform/ui/ui_image.h"
#include "scenes/effects.h"
#include "scenes/level_context.h"
#include "scenes/level_ui.h"
#include "scenes/scene_resources.h"

namespace mz::scenes {

using platform::SceneObject;
namespace ui = platform::ui;

namespace {

constexpr float kColumnWallHeights = 5.0f;  // tall enough to stand over the walls from afar
constexpr float kBeaconReach = 0.5f;        // of the column's height: above it the fading glow is faint
constexpr int kConfettiCapacity = 128;
constexpr int kSparkCapacity = 48;
constexpr int kOverlayCapacity = 80;
constexpr platform::Color kColumnGlow{1.0f, 0.82f, 0.40f, 0.30f};
constexpr platform::Color kFloorGlow{1.0f, 0.78f, 0.30f, 0.55f};
// The beacon's halo, outermost first: discs in reference pixels across, in the column's gold round
// a paler core.
constexpr struct {
  float diameter;
  platform::Color colour;
} kBeaconHalo[] = {{240.0f, {1.0f, 0.82f, 0.40f, 0.14f}},
                   {160.0f, {1.0f, 0.82f, 0.40f, 0.22f}},
                   {96.0f, {1.0f, 0.82f, 0.40f, 0.42f}},
                   {46.0f, {1.0f, 0.94f, 0.70f, 1.0f}}};
constexpr float kBeaconInset = 30.0f;  // the bright core whole inside the picture
constexpr platform::Color kSparkGlow{1.0f, 0.86f, 0.45f, 1.0f};
constexpr platform::Color kConfettiColours[] = {
    {1.0f, 0.30f, 0.55f, 0.9f}, {1.0f, 0.80f, 0.20f, 0.9f}, {0.30f, 0.85f, 1.0f, 0.9f}, {0.45f, 1.0f, 0.35f, 0.9f}};

void addGlowingMesh(SceneObject& object, platform::MeshData mesh, const platform::Color& colour) {
  SceneRenderResources& resources = renderResourcesOn(object);
  auto& renderer = object.addComponent<platform::MeshRenderer>(resources.mesh(std::move(mesh)),
                                                               resources.material(glowMaterial(colour)));
  renderer.castShadows = false;
  renderer.receiveShadows = false;
}

// Draws `element` just above the touch field, the first of the play controls, and below the rest.
void drawAboveTouchField(SceneObject& element) {
  SceneObject* controls = element.parent();
  if (!controls) return;
  // Works on a copy of the list, because bringToFront changes the order of the children while the
  // loop runs.
  const std::vector<SceneObject*> siblings = controls->children();
  for (SceneObject* sibling : siblings) {
    // Moving the others forward one by one keeps their order among themselves. From TouchField, A,
    // B, element the result is TouchField, element, A, B.
    if (sibling != &element && sibling->name() != "TouchField") bringToFront(*sibling);
  }
}

// The glow at the picture's edge towards the exit while its column is out of the picture.
void buildExitBeacon(LevelContext& context, const glm::vec3& floor, float columnHeight) {
  if (!context.mainCamera) return;
  SceneObject& beacon = ui::element(ensurePlayerControlPannel(context), "ExitBeacon", {});
  SceneObject& glow = ui::element(beacon, "ExitBeaconGlow", {});
  // A corner radius of half the diameter turns each square image into a circle.
  for (const auto& ring : kBeaconHalo) {
    SceneObject& disc = ui::image(glow, "Halo", {ui::Anchor::Center, {0.0f, 0.0f}, glm::vec2(ring.diameter)},
                                  ring.colour, 0.5f * ring.diameter);
    disc.getComponent<platform::UiImage>()->raycastTarget = false;  // the camera drag goes on beneath it
  }
  // Has to follow the beacon's creation under the controls, since it reorders the siblings present
  // at that moment. Controls added later are not moved by it.
  drawAboveTouchField(beacon);
  auto& component = beacon.addComponent<level::ExitBeacon>();
  component.camera = context.mainCamera->getComponent<platform::Camera>();
  component.glow = glow.ref();
  component.columnFoot = floor;
  component.columnHeight = columnHeight;
  component.inset = kBeaconInset;
}

}  // namespace

void buildExitDressing(LevelContext& context) {
  if (!context.endTrigger) return;
  const maze::LevelSettings& level = context.settings;
  const float s = static_cast<float>(level.sizeWall);
  const glm::vec3 floor = maze::cellFloorCentre(level, maze::exitCell(level));
  platform::World& world = context.engine.world();

  SceneObject& column = world.create("ExitLightColumn", context.root);
  column.setWorldPosition(floor);
  addGlowingMesh(column, lightColumnMesh(0.16f * s, kColumnWallHeights * s), kColumnGlow);

  // The beacon is told of only the lower half of the column: with a wall size of 4 the column is
  // 20 tall and the beacon is given 10.
  buildExitBeacon(context, floor, kBeaconReach * kColumnWallHeights * s);

  SceneObject& mark = world.create("ExitFloorMark", context.root);
  mark.setWorldPosition(floor + glm::vec3(0.0f, 0.02f, 0.0f));  // just above the tiles
  addGlowingMesh(mark, floorMarkMesh(0.36f * s), kFloorGlow);

  auto& celebration = context.endTrigger->object().addComponent<level::ExitCelebration>();
  celebration.floor = floor;
  celebration.cellSize = s;
  // Grows with the cell up to a limit: a wall size of 4 gives 2.8 + 0.5 = 3.3, while 6 would give
  // 4.2, is held at 3.2 and ends at 3.7.
  celebration.arrowHeight = std::min(0.7f * s, 3.2f) + 0.5f;
  celebration.confetti = &addParticles(column, "ExitConfetti", kConfettiCapacity, confettiMesh(), kConfettiColours);
  // Being added to the level canvas last puts the confetti above what is already there, which is
  // why the panel has to be built earlier.
  SceneObject& rain =
      ui::element(ensureLevelCanvas(context), "ExitConfettiOverlay", {ui::Anchor::Stretch, {0.0f, 0.0f}, {0.0f, 0.0f}});
  auto& overlay = rain.addComponent<platform::UiConfetti>(kOverlayCapacity);
  // Copies without checking the target's size, so the overlay's colour array must hold at least as
  // many entries as kConfettiColours. addParticles, by contrast, cuts its list to fit.
  std::copy(std::begin(kConfettiColours), std::end(kConfettiColours), overlay.colours.begin());
  celebration.overlay = &overlay;
  // A span over the single constant serves as a list of one colour.
  celebration.sparks = &addParticles(column, "ExitSparks", kSparkCapacity, sparkMesh(), std::span(&kSparkGlow, 1));
}

}  // namespace mz::scenes
