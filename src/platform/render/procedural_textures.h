// The textures made at start-up: stone bricks for walls and light tiles for floors. RGBA, 8 bits,
// rows from the bottom, seamless when repeated.
#pragma once

#include <cstdint>
#include <vector>

namespace mz::platform {

// Bricks in staggered rows, darker towards the bottom row (where a wall meets the floor).
std::vector<uint8_t> makeWallTexture(int size);
// One square tile with a thin grout line and faint mottling.
std::vector<uint8_t> makeFloorTexture(int size);

}  // namespace mz::platform
