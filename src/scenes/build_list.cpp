/*
 * Loads the level table and the game links, then registers one builder function per scene. The
 * builders run later, when a scene is built, so each owns copies of the data it needs. Each one
 * applies the saved key bindings before building anything.
 */
#include "scenes/build_list.h"

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "maze/level_settings.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "scenes/level_scene.h"
#include "scenes/start_scene.h"
#include "startscene/game_links.h"
#include "state/key_binding_prefs.h"
#include "state/scene_names.h"

namespace mz::scenes {

bool registerBuildList(platform::Engine& engine, const std::filesystem::path& assetDir) {
  const maze::LevelTableResult loaded = maze::loadLevelTable(assetDir / "levels.json");
  // An empty table means the load failed; returning here keeps the scene list untouched.
  if (!loaded.table) {
    platform::logError(loaded.error);
    return false;
  }
  const std::filesystem::path dataDir =
      engine.options().dataDir.empty() ? platform::PrefStore::defaultDataDir() : engine.options().dataDir;
  registerBuildList(
      engine, *loaded.table,
      startscene::loadGameLinks(assetDir / startscene::kGameLinksFile, dataDir / startscene::kGameLinksFile));
  return true;
}

namespace {

// Every scene starts with the player's keys as saved, however the store came to hold them.
void usePlayerKeys(platform::Engine& engine) { state::applyStoredKeyBindings(engine.prefs(), engine.input()); }

}  // namespace

void registerBuildList(platform::Engine& engine, const maze::LevelTable& levels, const startscene::GameLinks& links) {
  platform::SceneManager& scenes = engine.scenes();
  std::vector<glm::ivec2> sizes(levels.levels.size());
  for (const maze::LevelSettings& settings : levels.levels) {
    if (settings.level >= 1 && settings.level <= static_cast<int>(sizes.size())) {
      // Placed by level number, not by position in the table, so level 7's size is always entry 6.
      // The range check keeps a stray number from writing outside the vector.
      sizes[static_cast<size_t>(settings.level - 1)] = {settings.xSize, settings.ySize};
    }
  }
  scenes.addScene(std::string(state::kStartScene), [links, sizes](platform::Engine& e) {
    usePlayerKeys(e);
    buildStartScene(e, links, sizes);
  });
  for (const maze::LevelSettings& settings : levels.levels) {
    // Each builder keeps its own copy of its level's settings.
    scenes.addScene("Level_" + std::to_string(settings.level), [settings, sizes](platform::Engine& e) {
      usePlayerKeys(e);
      buildLevelScene(e, settings, sizes);
    });
  }
}

}  // namespace mz::scenes
