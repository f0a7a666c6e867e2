#include "scenes/start_scene.h"

#include "lifecycle/notification_handler.h"
#include "platform/engine/engine.h"
#include "scenes/level_selection_panel.h"
#include "scenes/start_backdrop.h"
#include "scenes/start_menus.h"
#include "cloud/cloud_ones_services.h"
#include "settings/graphics_settings.h"
#include "settings/music_controler.h"
#include "state/on_first_start.h"

namespace mz::scenes {

void buildStartScene(platform::Engine& engine) {
  platform::World& world = engine.world();
  // First, so that its creation step runs before any other component of the game reads a key.
  world.create("OnFirstStart").addComponent<state::OnFirstStart>();
  settings::applyStoredQuality(engine);
  settings::createMusicControler(world);
  world.create("NotificationHandler").addComponent<lifecycle::NotificationHandler>();
  // The camera and the canvas come before the level selection, which joins them.
  platform::SceneObject& mainCamera = buildStartBackdrop(engine);
  const StartMenus menus = buildStartMenus(engine, mainCamera);
  cloud::createCloudOnesServices(world);
  connectStartLevelSelection(menus, buildLevelSelectionPannel(engine, *menus.canvas, &mainCamera));
}

}  // namespace mz::scenes
