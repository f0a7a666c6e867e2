// The start scene: menus, shop and level selection. Its first object writes the first-start values.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

namespace mz::platform {
class Engine;
}

namespace mz::startscene {
struct GameLinks;
}

namespace mz::scenes {

// `mazeSizes`: columns and rows of levels 1, 2, ..., for the loading panel's picture.
void buildStartScene(platform::Engine& engine, const startscene::GameLinks& links,
                     const std::vector<glm::ivec2>& mazeSizes);

}  // namespace mz::scenes
