// Shared helpers of the render tests: an offscreen GL renderer (skipped where none can be had),
// a headless one, and pixel probes of a captured frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "platform/render/renderer.h"

namespace mz::platform::testing {

struct Picture {
  glm::ivec2 size{0};
  std::vector<uint8_t> rgba;  // bottom row first

  glm::vec3 at(int x, int y) const;  // 0..1
  // Mean colour of a rectangle of pixels.
  glm::vec3 mean(int x, int y, int w, int h) const;
  // Pixels in the rectangle whose colour differs from `reference` by more than `tolerance` per channel.
  int countDifferent(const Picture& other, int tolerance) const;
};

// Where pictures of failed or interesting cases go, to look at.
std::filesystem::path artifactDir();

class RenderTest : public ::testing::Test {
 protected:
  void TearDown() override;

  // An offscreen GL renderer of that size attached to world_; null when the machine has none.
  Renderer* makeOffscreen(int width = 320, int height = 180);
  Renderer* makeHeadless(int width = 1280, int height = 720);
  Picture render();
  // Saves the last frame under artifactDir() for a look.
  void save(const char* name);

  std::unique_ptr<World> world_ = std::make_unique<World>();
  std::unique_ptr<Renderer> renderer_;
};

#define MZ_REQUIRE_GL(renderer) \
  if (!(renderer)) GTEST_SKIP() << "no offscreen OpenGL 3.3 on this machine"

}  // namespace mz::platform::testing
