// A level's portal pairs from its settings: each portal stands across its cell's corridor, its
// surface showing the live view behind the receiving portal, which stands in its own cell facing
// the same way. Level 11 adds its own volumes around its pair (scenes/level_11.h).
#pragma once

#include <vector>

namespace mz::platform {
class SceneObject;
}

namespace mz::scenes {

struct LevelContext;

// The parts of one built pair that level 11's scripts switch.
struct BuiltPortal {
  platform::SceneObject* portal = nullptr;              // "Portal_N": frame, plane, used up as a whole
  platform::SceneObject* teleportationPlane = nullptr;  // the surface with the passage's volume
};

std::vector<BuiltPortal> buildPortals(LevelContext& context);

}  // namespace mz::scenes
