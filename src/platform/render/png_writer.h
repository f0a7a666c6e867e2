// PNG encoding of RGBA pictures (stb_image_write).
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace mz::platform {

// rgba: width × height × 4 bytes with the bottom row first, as GL reads them back. Creates the
// folder when missing; false, with a log line, when the file cannot be written.
bool writePng(const std::filesystem::path& file, int width, int height, std::span<const uint8_t> rgba);

}  // namespace mz::platform
