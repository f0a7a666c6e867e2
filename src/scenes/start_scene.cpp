/*
 * Builds the start scene in one pass in which each step feeds a later one: the backdrop yields the
 * camera, the menus yield the canvas and leaderboards button, and the level selection is built on
 * all three before it is joined to the menus' navigation.
 */
#include "scenes/start_scene.h"

#include "cloud/cloud_ones_services.h"
#include "lifecycle/notification_handler.h"
#include "maze/loading_maze_preview.h"
#include "platform/engine/engine.h"
#include "scenes/game_services_box.h"
#include "scenes/leaderboard_panel.h"
#include "scenes/level_selection_panel.h"
#include "scenes/start_backdrop.h"
#include "scenes/start_menus.h"
#include "settings/graphics_settings.h"
#include "settings/music_controler.h"

namespace mz::scenes {

void buildStartScene(platform::Engine& engine, const startscene::GameLinks& links,
                     const std::vector<glm::ivec2>& mazeSizes) {
  platform::World& world = engine.world();
  // Only a stored level is applied here; without one the renderer keeps its own.
  settings::applyStoredQuality(engine);
  settings::createMusicControler(world);
  world.create("NotificationHandler").addComponent<lifecycle::NotificationHandler>();
  // The camera and the canvas come before the level selection, which joins them.
  platform::SceneObject& mainCamera = buildStartBackdrop(engine);
  const StartMenus menus = buildStartMenus(engine, mainCamera, links);
  cloud::createCloudOnesServices(world);
  const LevelSelectionPannel levels = buildLevelSelectionPannel(engine, *menus.canvas, &mainCamera, menus.leaderboards);
  levels.mazePreview->mazeSizes = mazeSizes;
  connectStartLevelSelection(menus, levels);
  // Takes both finished structs, so it follows their connection.
  buildGameServicesBox(engine, menus, levels);
  buildLeaderboardOverlay(*menus.canvas);
}

}  // namespace mz::scenes
