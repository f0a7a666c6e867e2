#include "platform/render/procedural_textures.h"

#include <algorithm>
#include <cmath>

namespace mz::platform {
namespace {

uint32_t hash2(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

float hashUnit(int x, int y, uint32_t seed) { return static_cast<float>(hash2(x, y, seed) & 0xFFFF) / 65535.0f; }

float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Value noise that repeats every `period` lattice cells, so the texture tiles without seams.
float tiledNoise(float x, float y, int period, uint32_t seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = smooth(x - static_cast<float>(x0)), fy = smooth(y - static_cast<float>(y0));
  const auto at = [&](int ix, int iy) {
    return hashUnit(((ix % period) + period) % period, ((iy % period) + period) % period, seed);
  };
  const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
  const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
  return top + (bottom - top) * fy;
}

// Three octaves over the unit square (u, v in 0..1), 0..1.
float fbm(float u, float v, int basePeriod, uint32_t seed) {
  float sum = 0, weight = 0.5f, total = 0;
  for (int octave = 0, period = basePeriod; octave < 3; ++octave, period *= 2, weight *= 0.5f) {
    sum += weight * tiledNoise(u * static_cast<float>(period), v * static_cast<float>(period), period, seed + octave);
    total += weight;
  }
  return sum / total;
}

void put(std::vector<uint8_t>& pixels, int size, int x, int y, float r, float g, float b) {
  uint8_t* p = &pixels[(static_cast<size_t>(y) * size + x) * 4];
  p[0] = static_cast<uint8_t>(std::lround(std::clamp(r, 0.0f, 1.0f) * 255.0f));
  p[1] = static_cast<uint8_t>(std::lround(std::clamp(g, 0.0f, 1.0f) * 255.0f));
  p[2] = static_cast<uint8_t>(std::lround(std::clamp(b, 0.0f, 1.0f) * 255.0f));
  p[3] = 255;
}

// Distance (in tile units) from (u, v) to the nearest edge of the cell it lies in.
float edgeDistance(float u, float v) {
  return std::min({u - std::floor(u), std::ceil(u) - u, v - std::floor(v), std::ceil(v) - v});
}

}  // namespace

std::vector<uint8_t> makeWallTexture(int size) {
  size = std::max(size, 8);
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4);
  constexpr int kRows = 4, kBricksPerRow = 2;
  const float mortar = 0.018f;
  for (int y = 0; y < size; ++y) {
    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
    const int row = std::min(static_cast<int>(v * kRows), kRows - 1);
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
      const float shifted = u * kBricksPerRow + (row % 2 ? 0.5f : 0.0f);
      const int brick = static_cast<int>(std::floor(shifted)) % kBricksPerRow;
      const float bu = shifted, bv = v * kRows;
      // Distances in texture units so the mortar is as thick across as along.
      const float du = std::min(bu - std::floor(bu), std::ceil(bu) - bu) / kBricksPerRow;
      const float dv = std::min(bv - std::floor(bv), std::ceil(bv) - bv) / kRows;
      const float edge = std::min(du, dv);
      const float grain = fbm(u, v, 8, 11);
      const float tint = hashUnit(brick, row, 7);
      float r = 0.80f + 0.08f * tint, g = 0.72f + 0.06f * tint, b = 0.60f + 0.05f * tint;
      const float shade = 0.88f + 0.22f * grain - 0.10f * std::clamp(1.0f - edge / 0.04f, 0.0f, 1.0f);
      r *= shade, g *= shade, b *= shade;
      if (edge < mortar) r = 0.62f, g = 0.58f, b = 0.53f;
      // Darker towards the floor, like grime and contact shadow.
      const float foot = 0.70f + 0.30f * smooth(std::clamp(v / 0.3f, 0.0f, 1.0f));
      put(pixels, size, x, y, r * foot, g * foot, b * foot);
    }
  }
  return pixels;
}

std::vector<uint8_t> makeFloorTexture(int size) {
  size = std::max(size, 8);
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
      const float edge = edgeDistance(u, v);
      const float mottle = fbm(u, v, 4, 23);
      const float base = 0.74f + 0.10f * mottle;
      float r = base * 0.97f, g = base * 0.96f, b = base * 0.90f;
      // A soft bevel into a thin grout line.
      const float bevel = std::clamp(edge / 0.03f, 0.0f, 1.0f);
      const float shade = 0.86f + 0.14f * bevel;
      r *= shade, g *= shade, b *= shade;
      if (edge < 0.008f) r = 0.60f, g = 0.59f, b = 0.56f;
      put(pixels, size, x, y, r, g, b);
    }
  }
  return pixels;
}

}  // namespace mz::platform
