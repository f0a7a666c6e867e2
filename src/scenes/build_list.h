// The build list: "StartScene" at place 0, "Level_1" to "Level_25" at places 1 to 25.
#pragma once

#include <filesystem>

namespace mz::platform {
class Engine;
}

namespace mz::maze {
struct LevelTable;
}

namespace mz::startscene {
struct GameLinks;
}

namespace mz::scenes {

// Reads `assetDir`/levels.json once and registers every scene. False, with a log line naming the
// level and the field, when the file is bad; nothing is registered then. The outside addresses
// come from `assetDir`/game_links.json and the data folder's own.
bool registerBuildList(platform::Engine& engine, const std::filesystem::path& assetDir);
void registerBuildList(platform::Engine& engine, const maze::LevelTable& levels, const startscene::GameLinks& links);

}  // namespace mz::scenes
