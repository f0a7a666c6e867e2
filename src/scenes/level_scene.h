// A level scene: the maze generator with its wall and floor templates, under one root "Level".
#pragma once

namespace mz::platform {
class Engine;
}

namespace mz::maze {
struct LevelSettings;
}

namespace mz::scenes {

void buildLevelScene(platform::Engine& engine, const maze::LevelSettings& settings);

}  // namespace mz::scenes
