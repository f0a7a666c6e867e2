/*
 * Keeps the list of scenes and swaps the active one in two stages: load() only checks and queues
 * an index, and applyPendingLoad() later clears the world and runs the builder. Code that asks for
 * a load therefore finishes its frame in the old scene.
 */
#include "platform/engine/scene_manager.h"

#include <string>

#include "platform/core/log.h"
#include "platform/engine/engine.h"

namespace mz::platform {

void SceneManager::addScene(std::string name, SceneBuilder builder) {
  scenes_.push_back({std::move(name), std::move(builder)});
}

int SceneManager::indexOf(std::string_view name) const {
  for (size_t i = 0; i < scenes_.size(); ++i) {
    if (scenes_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

bool SceneManager::load(std::string_view name) {
  const int index = indexOf(name);
  if (index < 0) {
    logError("Scene not in the build list: " + std::string(name));
    return false;
  }
  // A second load in the same frame replaces the first; an unknown name leaves an earlier request
  // queued.
  pending_ = index;
  return true;
}

bool SceneManager::load(int index) {
  if (index < 0 || index >= sceneCount()) {
    logError("No scene at place " + std::to_string(index) + " of the build list");
    return false;
  }
  pending_ = index;
  return true;
}

bool SceneManager::applyPendingLoad(Engine& engine) {
  if (!pending_) return false;
  const int index = *pending_;
  // Cleared before the builder runs, so a load() made while building stays queued for the next
  // call.
  pending_.reset();
  World& world = engine.world();
  world.destroyAllExceptSurviving();
  // Frees the old objects now, before the builder creates new ones.
  world.flushDestroyed();
  activeIndex_ = index;
  activeName_ = scenes_[static_cast<size_t>(index)].name;
  logDebug("Loading scene " + activeName_);
  world.beginBuild();
  scenes_[static_cast<size_t>(index)].builder(engine);
  world.endBuild();
  return true;
}

}  // namespace mz::platform
