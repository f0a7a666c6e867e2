// The ghost of the level's best run: the character's figure, translucent, without light or shadow,
// walked by a level::GhostRunner on the level's clock.
#pragma once

namespace mz::scenes {

struct LevelContext;

void buildGhost(LevelContext& context);

}  // namespace mz::scenes
