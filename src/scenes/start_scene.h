// The start scene: menus, shop and level selection. Its first object writes the first-start values.
#pragma once

namespace mz::platform {
class Engine;
}

namespace mz::startscene {
struct GameLinks;
}

namespace mz::scenes {

void buildStartScene(platform::Engine& engine, const startscene::GameLinks& links);

}  // namespace mz::scenes
