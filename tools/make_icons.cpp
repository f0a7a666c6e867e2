// Makes the application icons from a square picture the game drew (tools/art/icon.mzs): each size
// a box-filtered reduction with rounded corners, so no art comes from outside the game.
//   make_icons PICTURE CROP OUT_DIR SIZE...   the centred square of CROP (0 … 1) times the picture's
//                                             shorter side, as OUT_DIR/SIZE.png for every SIZE
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
};

// Coverage of a pixel by a square of `size` whose corners are rounded with `radius`.
float roundedCoverage(int x, int y, int size, float radius) {
  const float cx = std::clamp(static_cast<float>(x) + 0.5f, radius, static_cast<float>(size) - radius);
  const float cy = std::clamp(static_cast<float>(y) + 0.5f, radius, static_cast<float>(size) - radius);
  const float distance = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
  return std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
}

// The centred square of `side` pixels of `source`, reduced to `size` by averaging every source
// pixel it covers.
Picture reduce(const Picture& source, int side, int size) {
  const int left = (source.width - side) / 2, top = (source.height - side) / 2;
  Picture out{size, size, std::vector<unsigned char>(static_cast<size_t>(size) * size * 4)};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int x0 = left + x * side / size, x1 = left + (x + 1) * side / size;
      const int y0 = top + y * side / size, y1 = top + (y + 1) * side / size;
      float sum[3] = {0, 0, 0};
      for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
          for (int c = 0; c < 3; ++c) sum[c] += source.rgba[(static_cast<size_t>(sy) * source.width + sx) * 4 + c];
        }
      }
      const float count = static_cast<float>(std::max((x1 - x0) * (y1 - y0), 1));
      unsigned char* pixel = &out.rgba[(static_cast<size_t>(y) * size + x) * 4];
      for (int c = 0; c < 3; ++c) pixel[c] = static_cast<unsigned char>(sum[c] / count + 0.5f);
      pixel[3] = static_cast<unsigned char>(255.0f * roundedCoverage(x, y, size, size * 0.18f) + 0.5f);
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: make_icons PICTURE CROP OUT_DIR SIZE...\n");
    return 2;
  }
  Picture source;
  int channels = 0;
  unsigned char* pixels = stbi_load(argv[1], &source.width, &source.height, &channels, 4);
  if (!pixels) {
    std::fprintf(stderr, "make_icons: cannot read %s\n", argv[1]);
    return 1;
  }
  source.rgba.assign(pixels, pixels + static_cast<size_t>(source.width) * source.height * 4);
  stbi_image_free(pixels);
  const double crop = std::atof(argv[2]);
  const int side = static_cast<int>(std::min(source.width, source.height) * std::clamp(crop, 0.0, 1.0));
  const std::filesystem::path outDir = argv[3];
  std::filesystem::create_directories(outDir);
  for (int i = 4; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || size > side) {
      std::fprintf(stderr, "make_icons: size %s is not between 16 and the cropped side\n", argv[i]);
      return 2;
    }
    const Picture icon = reduce(source, side, size);
    const std::string file = (outDir / (std::to_string(size) + ".png")).string();
    if (!stbi_write_png(file.c_str(), size, size, 4, icon.rgba.data(), size * 4)) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
