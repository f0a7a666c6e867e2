#include "platform/render/png_writer.h"

#include <string>

#include "platform/core/log.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace mz::platform {

bool writePng(const std::filesystem::path& file, int width, int height, std::span<const uint8_t> rgba) {
  const size_t stride = static_cast<size_t>(width) * 4;
  if (width <= 0 || height <= 0 || rgba.size() < stride * height) {
    logError("Cannot write a picture of " + std::to_string(width) + " x " + std::to_string(height) + " to " +
             file.string());
    return false;
  }
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  // Start at the last row and step back: PNG rows run from the top.
  const uint8_t* topRow = rgba.data() + stride * (height - 1);
  if (!stbi_write_png(file.c_str(), width, height, 4, topRow, -static_cast<int>(stride))) {
    logError("Cannot write the picture " + file.string());
    return false;
  }
  return true;
}

}  // namespace mz::platform
