// A level scene: the maze generator with its wall and floor templates, under one root "Level".
#pragma once

#include <glm/vec2.hpp>
#include <vector>

namespace mz::platform {
class Engine;
}

namespace mz::maze {
struct LevelSettings;
}

namespace mz::scenes {

// `mazeSizes`: columns and rows of levels 1, 2, ..., for the loading panel's picture.
void buildLevelScene(platform::Engine& engine, const maze::LevelSettings& settings,
                     const std::vector<glm::ivec2>& mazeSizes = {});

}  // namespace mz::scenes
