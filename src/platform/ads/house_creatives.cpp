/*
 * Holds the fixed table of the game's own ads and paints their textures in memory. Each painter
 * fills a buffer of four bytes per pixel, row by row, and hands it to the renderer in one call.
 * Nothing is cached here, so each call to a painter creates another texture.
 */
#include "platform/ads/house_creatives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/renderer.h"

namespace mz::platform {
namespace {

// The order is the rotation order, and the network finds an icon by an entry's position. The table
// and its string literals live as long as the program, so views and references into it stay valid.
constexpr HouseCreative kCreatives[] = {
    {"Run a New Maze!",
     "Twenty-five mazes from small to huge. How fast can you find the exit?",
     "Play Now",
     "Mazeline Levels",
     Icon::Play,
     {0.26f, 0.70f, 0.36f, 1.0f}},
    {"New Outfits in the Shop",
     "Dress your runner in five colours and light the walls with glowing specks.",
     "Visit Shop",
     "Mazeline Shop",
     Icon::Coin,
     {0.98f, 0.76f, 0.17f, 1.0f}},
    {"Lost? Take a Hint",
     "Study the maze from above and spot the shortest route to the exit.",
     "Get Hints",
     "Mazeline Hints",
     Icon::HintBulb,
     {0.23f, 0.51f, 0.84f, 1.0f}},
    {"Chase the Bonus Star",
     "Beat the fastest time of a level and earn an energy star.",
     "Try It",
     "Mazeline Levels",
     Icon::Star,
     {0.55f, 0.36f, 0.80f, 1.0f}},
};

constexpr int kIconSize = 64;
constexpr int kLogoSize = 16;

using Rgba = std::array<uint8_t, 4>;

// Clamps, then truncates to a byte: white at shade 0.95 gives 242.25, stored as 242. The result is
// opaque whatever alpha `c` has.
Rgba rgba(const Color& c, float shade) {
  auto channel = [shade](float v) { return static_cast<uint8_t>(std::clamp(v * shade, 0.0f, 1.0f) * 255.0f); };
  return {channel(c.r), channel(c.g), channel(c.b), 255};
}

// No bounds check: x and y must lie in [0, size). In a 16-pixel image, x = 3 and y = 1 start at
// byte (16 + 3) * 4 = 76.
void put(std::vector<uint8_t>& pixels, int size, int x, int y, const Rgba& colour) {
  const size_t at = (static_cast<size_t>(y) * size + x) * 4;
  for (size_t i = 0; i < 4; ++i) pixels[at + i] = colour[i];
}

}  // namespace

std::span<const HouseCreative> houseCreatives() { return kCreatives; }

TextureHandle makeCreativeIcon(Renderer& renderer, const HouseCreative& creative) {
  std::vector<uint8_t> pixels(kIconSize * kIconSize * 4);
  const Rgba background = rgba(creative.color, 1.0f);
  const Rgba ring = rgba(creative.color, 0.6f);
  const Rgba disc = rgba({1.0f, 1.0f, 1.0f, 1.0f}, 0.95f);
  // 31.5 lies between the two middle pixels, which keeps the circles symmetric.
  const float centre = (kIconSize - 1) * 0.5f;
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      const float dx = x - centre, dy = y - centre;
      const float distance = std::sqrt(dx * dx + dy * dy);
      // The inner radius is tested first, so the ring covers only distances from 18 up to 24.
      put(pixels, kIconSize, x, y, distance < 18.0f ? disc : distance < 24.0f ? ring : background);
    }
  }
  return renderer.createTexture(kIconSize, kIconSize, pixels, {.repeat = false});
}

TextureHandle makeAdChoicesLogo(Renderer& renderer) {
  std::vector<uint8_t> pixels(kLogoSize * kLogoSize * 4);
  const Rgba white{255, 255, 255, 255};
  const Rgba blue{40, 150, 220, 255};
  for (int y = 0; y < kLogoSize; ++y) {
    for (int x = 0; x < kLogoSize; ++x) {
      // A triangle pointing right, its height shrinking towards the tip.
      const bool inside = x >= 3 && x <= 12 && std::abs(y - 7.5f) <= (12 - x) * 0.6f + 0.5f;
      // At x = 3 the half-height is 5.9, covering rows 2 to 13; at the tip, x = 12, it is 0.5,
      // leaving rows 7 and 8.
      put(pixels, kLogoSize, x, y, inside ? blue : white);
    }
  }
  return renderer.createTexture(kLogoSize, kLogoSize, pixels, {.repeat = false, .mipmaps = false});
}

}  // namespace mz::platform
