/*
 * Paints the wall and floor textures on the CPU from integer hashes and value noise. Both
 * generators walk the pixel centres in unit coordinates, find the block or tile a pixel falls in
 * and its distance to the nearest joint, shade that with tiling noise and write RGBA bytes through
 * one shared helper. Nothing is kept between calls and the seeds are constants, so equal arguments
 * give equal pixels.
 */
#include "platform/render/procedural_textures.h"

#include <algorithm>
#include <cmath>

namespace mz::platform {
namespace {

// The arithmetic is unsigned on purpose: the products overflow for ordinary coordinates, which
// wraps here but would be undefined for signed ints.
uint32_t hash2(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Dividing by 65535 rather than 65536 lets the result reach both 0 and 1.
float hashUnit(int x, int y, uint32_t seed) { return static_cast<float>(hash2(x, y, seed) & 0xFFFF) / 65535.0f; }

// Flat at both ends, so noise cells join without creases. Callers pass 0..1 only, since the cubic
// leaves that range outside it; 0.25 gives 0.15625.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Value noise that repeats every `period` lattice cells, so the texture tiles without seams.
float tiledNoise(float x, float y, int period, uint32_t seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = smooth(x - static_cast<float>(x0)), fy = smooth(y - static_cast<float>(y0));
  const auto at = [&](int ix, int iy) {
    // % keeps the sign of its left side, so the period is added and taken again: with period 8, -1
    // becomes 7. The neighbour at 8 wraps to 0, which is what joins the right edge to the left.
    return hashUnit(((ix % period) + period) % period, ((iy % period) + period) % period, seed);
  };
  const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
  const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
  return top + (bottom - top) * fy;
}

// Three octaves over the unit square (u, v in 0..1), 0..1.
float fbm(float u, float v, int basePeriod, uint32_t seed) {
  float sum = 0, weight = 0.5f, total = 0;
  // Frequency and period double together, so each octave still repeats exactly over the unit
  // square. The weights 0.5, 0.25 and 0.125 add up to 0.875, hence the division by the total.
  for (int octave = 0, period = basePeriod; octave < 3; ++octave, period *= 2, weight *= 0.5f) {
    sum += weight * tiledNoise(u * static_cast<float>(period), v * static_cast<float>(period), period, seed + octave);
    total += weight;
  }
  return sum / total;
}

void put(std::vector<uint8_t>& pixels, int size, int x, int y, float r, float g, float b) {
  uint8_t* p = &pixels[(static_cast<size_t>(y) * size + x) * 4];
  // Shading can push a channel above 1, so it is clamped before the cast to a byte.
  p[0] = static_cast<uint8_t>(std::lround(std::clamp(r, 0.0f, 1.0f) * 255.0f));
  p[1] = static_cast<uint8_t>(std::lround(std::clamp(g, 0.0f, 1.0f) * 255.0f));
  p[2] = static_cast<uint8_t>(std::lround(std::clamp(b, 0.0f, 1.0f) * 255.0f));
  p[3] = 255;
}

// Distance (in tile units) from (u, v) to the nearest edge of the cell it lies in.
float edgeDistance(float u, float v) {
  // A whole coordinate has equal floor and ceil and so gives 0; the middle of a cell gives 0.5.
  return std::min({u - std::floor(u), std::ceil(u) - u, v - std::floor(v), std::ceil(v) - v});
}

}  // namespace

std::vector<uint8_t> makeWallTexture(int size, const WallPattern& p) {
  // A smaller request is raised to 8, and the returned buffer has the raised size.
  size = std::max(size, 8);
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4);
  const int rows = std::max(p.rows, 1), perRow = std::max(p.blocksPerRow, 1);
  for (int y = 0; y < size; ++y) {
    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
    const int row = std::min(static_cast<int>(v * static_cast<float>(rows)), rows - 1);
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
      // Odd rows move by half a block. The modulo below makes the two halves cut by the texture's
      // edge one block: with two per row, u = 0.9 gives 2.3, so block 0, the same tint as at the
      // left edge.
      const float shifted = u * static_cast<float>(perRow) + (row % 2 ? 0.5f : 0.0f);
      const int block = static_cast<int>(std::floor(shifted)) % perRow;
      const float bu = shifted, bv = v * static_cast<float>(rows);
      // Distances in texture units so the joint is as thick across as along.
      const float du = std::min(bu - std::floor(bu), std::ceil(bu) - bu) / static_cast<float>(perRow);
      const float dv = std::min(bv - std::floor(bv), std::ceil(bv) - bv) / static_cast<float>(rows);
      // Tests p.rows, as rows has already been raised to 1. Without joints a distance of 1 keeps
      // the pixel clear of the edge shading.
      const float edge = p.rows > 0 ? std::min(du, dv) : 1.0f;
      const float grain = fbm(u, v, p.grainPeriod, 11);
      const float tint = p.rows > 0 ? hashUnit(block, row, 7) : 0.0f;
      float r = p.stone.r + p.variation.r * tint, g = p.stone.g + p.variation.g * tint,
            b = p.stone.b + p.variation.b * tint;
      // Edge shading takes off up to 0.10 and fades out 0.04 from the joint: at 0.02 it takes
      // 0.05.
      const float shade = 0.99f + p.grain * (grain - 0.5f) - 0.10f * std::clamp(1.0f - edge / 0.04f, 0.0f, 1.0f);
      r *= shade, g *= shade, b *= shade;
      // Replaces the shaded colour, so joints carry no grain, but the darkening below still
      // applies to them.
      if (edge < p.jointWidth) r = p.joint.r, g = p.joint.g, b = p.joint.b;
      // Darker towards the floor, like grime and contact shadow.
      float dark = 1.0f - p.foot + p.foot * smooth(std::clamp(v / 0.3f, 0.0f, 1.0f));
      if (1.0f - v < p.topLine) dark *= 0.45f;
      put(pixels, size, x, y, r * dark, g * dark, b * dark);
    }
  }
  return pixels;
}

std::vector<uint8_t> makeFloorTexture(int size, const FloorPattern& p) {
  size = std::max(size, 8);
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4);
  const float tiles = static_cast<float>(std::max(p.tiles, 1));
  for (int y = 0; y < size; ++y) {
    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
      const float edge = edgeDistance(u * tiles, v * tiles);
      // Four noise cells per tile in the coarsest octave; a whole number keeps the noise repeating
      // across the texture.
      const float mottle = fbm(u, v, 4 * std::max(p.tiles, 1), 23);
      const float base = 1.0f + p.mottle * mottle;
      float r = p.colour.r * base, g = p.colour.g * base, b = p.colour.b * base;
      // A soft bevel into a thin grout line.
      const float bevel = std::clamp(edge / 0.03f, 0.0f, 1.0f);
      // Measured over the whole texture, not per tile, so only the outer border darkens. At 0.08
      // from it, half of p.contact is applied; from 0.16 on, none.
      const float contact = 1.0f - p.contact * (1.0f - smooth(std::clamp(edgeDistance(u, v) / 0.16f, 0.0f, 1.0f)));
      const float shade = (0.86f + 0.14f * bevel) * contact;
      r *= shade, g *= shade, b *= shade;
      if (edge < p.groutWidth) r = p.grout.r * contact, g = p.grout.g * contact, b = p.grout.b * contact;
      put(pixels, size, x, y, r, g, b);
    }
  }
  return pixels;
}

}  // namespace mz::platform
