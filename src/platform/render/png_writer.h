// PNG encoding of RGBA pictures (stb_image_write), written safely: into a temporary file beside
// the target, renamed into place only once every byte is on disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace mz::platform {

// What happens to a file already there: kept (the write fails) or replaced in one step.
enum class ExistingFile { Keep, Replace };

// rgba: width × height × 4 bytes with the bottom row first, as GL reads them back. Creates the
// folder when missing; false, with a log line, when the file cannot be written, and then neither
// a partial picture nor a temporary file is left.
bool writePng(const std::filesystem::path& file, int width, int height, std::span<const uint8_t> rgba,
              ExistingFile existing);

}  // namespace mz::platform
