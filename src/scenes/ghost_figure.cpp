#include "scenes/ghost_figure.h"

#include "level/ghost_runner.h"
#include "level/time_display.h"
#include "maze/level_settings.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/character_figure.h"
#include "scenes/level_context.h"
#include "scenes/player_rig.h"
#include "scenes/scene_resources.h"

namespace mz::scenes {
namespace {

using platform::SceneObject;

// A pale blue glass, so the ghost reads as the run to beat and never as a second player.
constexpr platform::Color kGhostColour{0.55f, 0.75f, 1.0f, 0.35f};

void makeTranslucent(SceneObject& object, platform::MaterialHandle glass) {
  if (auto* renderer = object.getComponent<platform::MeshRenderer>()) {
    renderer->material = glass;
    renderer->castShadows = false;
  }
  for (SceneObject* child : object.children()) makeTranslucent(*child, glass);
}

}  // namespace

void buildGhost(LevelContext& context) {
  SceneObject& ghost = context.engine.world().create("Ghost", context.root);
  SceneObject& figureRoot = context.engine.world().create("GhostFigure", &ghost);
  const CharacterFigure figure = buildCharacterFigure(figureRoot);
  if (figure.specksLight) figure.specksLight->setActive(false);
  platform::MaterialDesc glass;
  glass.color = kGhostColour;
  glass.transparent = true;
  makeTranslucent(figureRoot, renderResourcesOn(figureRoot).material(glass));
  // The character's gait, posed by the track's speed; the runner places the figure itself.
  auto& gait = figureRoot.addComponent<platform::Animator>();
  const platform::LocomotionSettings settings = characterGait(static_cast<float>(context.settings.sizeWall));
  platform::addLocomotionStates(gait, settings);
  auto& runner = ghost.addComponent<level::GhostRunner>();
  runner.Clock = platform::CompRef<level::TimeDisplay>(context.timeDisplay);
  runner.Figure = figureRoot.ref();
  runner.Gait = &gait;
  runner.RunSpeed = settings.runSpeed;
}

}  // namespace mz::scenes
