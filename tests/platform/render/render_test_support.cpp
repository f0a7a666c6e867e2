/*
 * Sets up the renderer and world of a render test and turns drawn frames into pictures whose
 * pixels can be probed. makeOffscreen() or makeHeadless() comes first, since render() and save()
 * use the renderer without a check; save() writes the frame that the latest render() drew.
 */
#include "render_test_support.h"

#include <algorithm>
#include <cstdlib>

namespace mz::platform::testing {

glm::vec3 Picture::at(int x, int y) const {
  // Four bytes a pixel: in a picture 320 wide, (2, 1) starts at byte (320 + 2) * 4 = 1288. The
  // caller keeps x and y inside the picture.
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * size.x + x) * 4];
  return glm::vec3(p[0], p[1], p[2]) / 255.0f;
}

glm::vec3 Picture::mean(int x, int y, int w, int h) const {
  glm::vec3 sum(0.0f);
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) sum += at(i, j);
  }
  return sum / static_cast<float>(w * h);
}

int Picture::countDifferent(const Picture& other, int tolerance) const {
  // Unequal sizes count as wholly different, which also keeps the loop inside other.rgba.
  if (other.size != size) return size.x * size.y;
  int count = 0;
  for (size_t i = 0; i < rgba.size(); i += 4) {
    for (size_t c = 0; c < 3; ++c) {
      if (std::abs(int(rgba[i + c]) - int(other.rgba[i + c])) > tolerance) {
        ++count;
        // One channel is enough; the pixel counts once.
        break;
      }
    }
  }
  return count;
}

std::filesystem::path artifactDir() {
  const char* binary = std::getenv("MZ_TEST_BINARY_DIR");
  return std::filesystem::path(binary ? binary : std::filesystem::temp_directory_path().string()) / "render_pictures";
}

void RenderTest::TearDown() {
  // The renderer first, as the engine does: it lets go of its world slot and of its components.
  renderer_.reset();
  world_.reset();
}

Renderer* RenderTest::makeOffscreen(int width, int height) {
  RendererOptions options;
  options.headless = false;
  options.offscreen = true;
  options.width = width;
  options.height = height;
  renderer_ = Renderer::create(options);
  // No renderer is left behind on failure, so the caller's null check decides whether the test is
  // skipped.
  if (!renderer_->ok()) {
    renderer_.reset();
    return nullptr;
  }
  renderer_->attach(*world_);
  return renderer_.get();
}

Renderer* RenderTest::makeHeadless(int width, int height) {
  RendererOptions options;
  options.width = width;
  options.height = height;
  renderer_ = Renderer::create(options);
  renderer_->attach(*world_);
  return renderer_.get();
}

Picture RenderTest::render() {
  renderer_->renderFrame(*world_);
  Picture picture;
  renderer_->captureRgba(picture.rgba, picture.size);
  return picture;
}

void RenderTest::save(const char* name) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string file = std::string(info->name()) + "_" + name + ".png";
  std::replace(file.begin(), file.end(), '/', '_');  // parameterised tests
  renderer_->capturePng(artifactDir() / file, ExistingFile::Replace);
}

}  // namespace mz::platform::testing
