#include "platform/render/png_writer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/core/log.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace mz::platform {

namespace {

// stb ignores fwrite's result; this sink remembers the first short write.
struct Sink {
  std::FILE* out = nullptr;
  bool failed = false;
};

void writeBytes(void* context, void* data, int size) {
  auto* sink = static_cast<Sink*>(context);
  if (!sink->failed && std::fwrite(data, 1, static_cast<size_t>(size), sink->out) != static_cast<size_t>(size)) {
    sink->failed = true;
  }
}

bool encodeInto(int fd, int width, int height, std::span<const uint8_t> rgba) {
  std::FILE* out = fdopen(fd, "wb");
  if (!out) {
    close(fd);
    return false;
  }
  const size_t stride = static_cast<size_t>(width) * 4;
  // Start at the last row and step back: PNG rows run from the top.
  const uint8_t* topRow = rgba.data() + stride * (height - 1);
  Sink sink{out};
  const bool encoded = stbi_write_png_to_func(writeBytes, &sink, width, height, 4, topRow, -static_cast<int>(stride));
  const bool flushed = std::fflush(out) == 0 && fsync(fd) == 0;
  const bool closed = std::fclose(out) == 0;
  return encoded && !sink.failed && flushed && closed;
}

// link() refuses a name that exists, so keeping a file cannot race with another writer.
bool moveIntoPlace(const std::string& temporary, const std::filesystem::path& file, ExistingFile existing) {
  if (existing == ExistingFile::Replace) return std::rename(temporary.c_str(), file.c_str()) == 0;
  if (link(temporary.c_str(), file.c_str()) != 0) return false;
  unlink(temporary.c_str());
  return true;
}

}  // namespace

bool writePng(const std::filesystem::path& file, int width, int height, std::span<const uint8_t> rgba,
              ExistingFile existing) {
  const size_t stride = static_cast<size_t>(width) * 4;
  if (width <= 0 || height <= 0 || rgba.size() < stride * height) {
    logError("Cannot write a picture of " + std::to_string(width) + " x " + std::to_string(height) + " to " +
             file.string());
    return false;
  }
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  std::string temporary = file.string() + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    logError("Cannot write the picture " + file.string() + ": " + std::strerror(errno));
    return false;
  }
  fchmod(fd, 0644);  // mkstemp makes it private; a picture is for sharing
  if (!encodeInto(fd, width, height, rgba) || !moveIntoPlace(temporary, file, existing)) {
    const int cause = errno;  // "File exists" when an existing file is kept
    unlink(temporary.c_str());
    logError("Cannot write the picture " + file.string() + ": " + std::strerror(cause));
    return false;
  }
  return true;
}

}  // namespace mz::platform
