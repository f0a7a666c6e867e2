// The textures made at start-up: stone bricks for walls and light tiles for floors. RGBA, 8 bits,
// rows from the bottom, seamless when repeated.
#pragma once

#include <cstdint>
#include <vector>

namespace mz::platform {

struct Rgb {
  float r = 0, g = 0, b = 0;
};

// Blocks in staggered rows (none: one grainy surface, a hedge), darker towards the bottom row where
// a wall meets the floor, with an optional dark line along the top edge so that a wall's face
// parts from its cap.
struct WallPattern {
  int rows = 4;  // 0: no joints
  int blocksPerRow = 2;
  Rgb stone{0.80f, 0.72f, 0.60f};
  Rgb variation{0.08f, 0.06f, 0.05f};  // added per block, times a random 0 … 1
  Rgb joint{0.62f, 0.58f, 0.53f};
  float jointWidth = 0.018f;  // in texture units
  float grain = 0.22f;        // contrast of the noise
  int grainPeriod = 8;        // noise cells across the texture
  float foot = 0.30f;         // darkening at the bottom edge
  float topLine = 0.0f;       // width of the dark line at the top edge; 0: none
};
// Square tiles with a thin grout line and faint mottling; `contact` darkens the texture's own
// border softly, where the walls of a cell it covers stand.
struct FloorPattern {
  int tiles = 1;  // per side
  Rgb colour{0.718f, 0.710f, 0.666f};
  float mottle = 0.135f;  // relative to the colour
  Rgb grout{0.60f, 0.59f, 0.56f};
  float groutWidth = 0.008f;  // per tile
  float contact = 0.0f;       // 0 … 1: how dark the border gets
};

// The defaults are the builtin stone bricks and floor tile.
std::vector<uint8_t> makeWallTexture(int size, const WallPattern& pattern = {});
std::vector<uint8_t> makeFloorTexture(int size, const FloorPattern& pattern = {});

}  // namespace mz::platform
