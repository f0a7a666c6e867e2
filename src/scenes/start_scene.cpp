#include "scenes/start_scene.h"

#include "platform/engine/engine.h"
#include "scenes/level_selection_panel.h"
#include "services/cloud_ones_services.h"
#include "state/on_first_start.h"

namespace mz::scenes {

void buildStartScene(platform::Engine& engine) {
  platform::World& world = engine.world();
  // First, so that its creation step runs before any other component of the game reads a key.
  world.create("OnFirstStart").addComponent<state::OnFirstStart>();
  services::createCloudOnesServices(world);
  addStartLevelSelection(engine);
}

}  // namespace mz::scenes
