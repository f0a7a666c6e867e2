#include "cloud/cloud_ones_services.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "state/pref_keys.h"

namespace mz::cloud {

using platform::SceneObject;
using platform::World;

namespace {

CloudOnesServices* survivingInstance(const World& world, const CloudOnesServices* except) {
  for (SceneObject* root : world.roots()) {
    if (!world.isSurviving(*root)) continue;
    auto* found = root->findComponentInChildren<CloudOnesServices>();
    if (found && found != except) return found;
  }
  return nullptr;
}

}  // namespace

CloudOnesServices* CloudOnesServices::instance(const World& world) { return survivingInstance(world, nullptr); }

void CloudOnesServices::onCreate() {
  if (survivingInstance(world(), this)) {
    world().destroy(object());
    return;
  }
  world().setSurviving(object(), true);
}

void CloudOnesServices::SaveDataToCloud() {
  // The game-services backend comes with its own issue; until then the call is only noted.
  platform::logDebug("CloudOnesServices: SaveDataToCloud");
}

void CloudOnesServices::LeaderBoardSelector(int level, int seconds) {
  if (level < 1 || level > state::kLevelCount) return;
  platform::logDebug("CloudOnesServices: LeaderBoardSelector level " + std::to_string(level) + " seconds " +
                     std::to_string(seconds));
}

void CloudOnesServices::bindActions(platform::ActionTable& actions) {
  actions.add("SaveDataToCloud", [this] { SaveDataToCloud(); });
}

void createCloudOnesServices(World& world) { world.create("CloudOnesServices").addComponent<CloudOnesServices>(); }

CloudOnesServices& ensureCloudOnesServices(World& world) {
  if (CloudOnesServices* existing = CloudOnesServices::instance(world)) return *existing;
  SceneObject& object = world.create("CloudOnesServices");
  auto& services = object.addComponent<CloudOnesServices>();
  // Survives from now on, also before its creation step runs.
  world.setSurviving(object, true);
  return services;
}

}  // namespace mz::cloud
