// Level 11's own pieces: the hint trigger across the maze's second row with its challenge notice,
// and the volumes in front of and behind its first portal that switch the portal's plane.
#pragma once

#include <vector>

#include "scenes/portals.h"

namespace mz::scenes {

struct LevelContext;

inline constexpr int kLevel11 = 11;

void buildLevel11(LevelContext& context, const std::vector<BuiltPortal>& portals);

}  // namespace mz::scenes
