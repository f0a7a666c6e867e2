/*
 * Assembles a whole level scene by running the part builders one after another over a shared
 * LevelContext. The maze templates and generator come first, then play, player and portals, and
 * last the panels that refer to them. Data passes between builders through the context, apart from
 * the portals, which are handed on directly, so a builder can use just what earlier calls have
 * recorded.
 */
#include "scenes/level_scene.h"

#include "maze/level_cells.h"
#include "maze/level_settings.h"
#include "maze/maze_generator.h"
#include "platform/engine/engine.h"
#include "scenes/exit_dressing.h"
#include "scenes/ghost_figure.h"
#include "scenes/hint_panel.h"
#include "scenes/leaderboard_panel.h"
#include "scenes/level_11.h"
#include "scenes/level_complete_panel.h"
#include "scenes/level_context.h"
#include "scenes/level_play.h"
#include "scenes/level_selection_panel.h"
#include "scenes/level_ui.h"
#include "scenes/maze_dressing.h"
#include "scenes/pause_panel.h"
#include "scenes/player_rig.h"
#include "scenes/portals.h"
#include "scenes/settings_panels.h"
#include "scenes/world_look.h"

namespace mz::scenes {

namespace {

using platform::SceneObject;
using platform::World;

// Templates stay hidden: only their copies, which the generator shows, belong to the maze.
SceneObject& createTemplate(World& world, const char* name, SceneObject& level) {
  SceneObject& object = world.create(name, &level);
  object.setActive(false);
  return object;
}

// Sets the generator up but does not run it here. The same looks dress the templates and go to the
// MazeBake component, so both agree.
void buildMaze(LevelContext& level) {
  World& world = level.engine.world();
  SceneObject& wall = createTemplate(world, "wall", *level.root);
  SceneObject& floor = createTemplate(world, "floor", *level.root);
  const WorldLook& look = worldLook(level.settings.world);
  const MazeLooks looks = dressMazeTemplates(wall, floor, *level.root, look);
  lightWorld(*level.root, look);

  auto& generator = world.create("MazeGenerator", level.root).addComponent<maze::MazeGenerator>();
  generator.xSize = level.settings.xSize;
  generator.ySize = level.settings.ySize;
  generator.sizeWall = level.settings.sizeWall;
  generator.wall = wall.ref();
  generator.floor = floor.ref();
  // Shares the engine's random source, so the maze depends on that source's state.
  generator.random = &level.engine.random();
  generator.doorways = maze::portalDoorways(level.settings);
  auto& bake = generator.object().addComponent<MazeBake>();
  bake.generator = &generator;
  bake.looks = looks;
  bake.world = level.settings.world;
  level.maze = &generator;
}

}  // namespace

void buildLevelScene(platform::Engine& engine, const maze::LevelSettings& settings,
                     const std::vector<glm::ivec2>& mazeSizes) {
  // Lives just for this call; scene components must not keep its address.
  LevelContext level{engine, settings};
  level.root = &engine.world().create("Level");
  buildMaze(level);
  buildLevelPlay(level);
  buildPausePanel(level);
  buildPlayer(level);
  buildGhost(level);
  buildHintPanel(level);
  // Kept because level 11 builds on the finished portals.
  const std::vector<BuiltPortal> portals = buildPortals(level);
  if (settings.level == kLevel11) buildLevel11(level, portals);
  addLevelSelectionPannel(level, mazeSizes);
  // Needs the clock and exit that buildLevelPlay() recorded.
  buildLevelCompletePanel(level);
  buildExitDressing(level);
  buildLevelSettingsAndLifecycle(level);
  buildLeaderboardOverlay(ensureLevelCanvas(level));
}

}  // namespace mz::scenes
