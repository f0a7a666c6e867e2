// Real frames of levels in an offscreen surface, looked at as a player would: the quality level
// changes what a level shows (the sun's shadows), and each world has a look of its own. Skipped
// where OpenGL 3.3 cannot be had.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/engine_fixture.h"
#include "fixtures/start_scene_fixture.h"
#include "hints/hint_manager_opener.h"
#include "maze/maze_generator.h"
#include "platform/core/scene_object.h"
#include "platform/render/renderer.h"
#include "state/pref_keys.h"

namespace mz::scenes {
namespace {

// Runs levels in a drawing engine, reads the finished frame back as bytes and judges it by
// numbers. level() is the path each test takes: it stores the quality, loads the scene, lets
// frames pass and captures the picture. The picture tests then compare brightness with mean() or
// changed pixels with differing(), while the lamp test drops the picture and reads lamp positions
// from the loaded maze. One engine serves a whole test, so its preferences carry over from one
// level() call to the next.
struct Picture {
  std::vector<uint8_t> rgba;
  glm::ivec2 size{0};
  // Channels come out between 0 and 1, with alpha left out: two pixels with red 255 and 0 give 255
  // / (2 × 255) = 0.5. An empty picture gives NaN, which fails the comparisons made with it.
  glm::vec3 mean() const {
    glm::dvec3 sum(0.0);
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) sum += glm::dvec3(rgba[i], rgba[i + 1], rgba[i + 2]);
    return glm::vec3(sum / (static_cast<double>(rgba.size() / 4) * 255.0));
  }
};

// The share of pixels where any channel differs by more than 24 of 255.
float differing(const Picture& a, const Picture& b) {
  // Zero fails the test that wants a difference, and returning here keeps the loop from reading
  // past the shorter buffer.
  if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return 0.0f;
  size_t count = 0;
  for (size_t i = 0; i < a.rgba.size(); i += 4) {
    bool differs = false;
    // The bytes are promoted to int, so the difference may go negative without wrapping. 100
    // against 124 still counts as the same, 100 against 125 does not.
    for (size_t c = 0; c < 3; ++c) differs = differs || std::abs(a.rgba[i + c] - b.rgba[i + c]) > 24;
    count += differs ? 1 : 0;
  }
  return static_cast<float>(count) / static_cast<float>(a.rgba.size() / 4);
}

class LevelLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::EngineOptions options = testing::headlessOptions("level-look");
    options.headless = false;
    options.offscreen = true;
    options.width = 640;
    options.height = 360;
    engine_ = std::make_unique<platform::Engine>(options);
    // GoogleTest still calls TearDown after a skip in SetUp, so the engine made above is shut down
    // there.
    if (!engine_->init()) GTEST_SKIP() << "no OpenGL 3.3 offscreen here";
    ASSERT_TRUE(registerBuildList(*engine_, testing::gameAssetDir()));
  }
  void TearDown() override {
    if (!engine_) return;
    // Shut down before the data folder is removed, but not destroyed, because options() still has
    // to name that folder. The error code keeps a failed removal from throwing.
    engine_->shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(engine_->options().dataDir, ignored);
  }

  // The level in play, a moment after Play, on quality level `quality`.
  Picture level(int number, int quality) {
    engine_->prefs().setInt(state::kQualityState, quality);
    EXPECT_TRUE(engine_->scenes().load("Level_" + std::to_string(number)));
    frames(2);
    // Set on the renderer as well, after the scene's first frames, so the capture has the quality
    // asked for whatever those frames chose.
    engine_->renderer().setQualityLevel(quality);
    if (auto* hints = engine_->world().findComponent<hints::HintManagerOpener>()) hints->CloseHintPannel();
    frames(40);
    Picture picture;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(engine_->renderer().captureRgba(picture.rgba, picture.size));
    const char* binary = std::getenv("MZ_TEST_BINARY_DIR");
    // The PNG is for a person to look at and no check reads it. A later run replaces it under the
    // same name, such as level_1_q0.png.
    const std::filesystem::path folder =
        std::filesystem::path(binary ? binary : std::filesystem::temp_directory_path().string()) / "render_pictures";
    std::filesystem::create_directories(folder);
    engine_->renderer().capturePng(
        folder / ("level_" + std::to_string(number) + "_q" + std::to_string(quality) + ".png"),
        platform::ExistingFile::Replace);
    return picture;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_->frame(1.0 / 60.0);
  }

  std::unique_ptr<platform::Engine> engine_;
};

TEST_F(LevelLookTest, MediumDrawsTheWallsShadowsThatLowLeavesOut) {
  const Picture low = level(1, 0);
  const Picture medium = level(1, 1);
  // At 640 × 360 there are 230400 pixels, so more than 11520 must change.
  EXPECT_GT(differing(low, medium), 0.05f) << "the quality level hardly changes the level";
  // Shadows darken; nothing else differs between the two.
  const glm::vec3 l = low.mean(), m = medium.mean();
  EXPECT_LT(m.x + m.y + m.z, l.x + l.y + l.z - 0.03f);
}

TEST_F(LevelLookTest, EachWorldLooksItsOwn) {
  const int firstOfEachWorld[] = {1, 6, 11, 16, 21};
  std::vector<Picture> pictures;
  for (int number : firstOfEachWorld) pictures.push_back(level(number, 1));
  for (size_t a = 0; a < pictures.size(); ++a) {
    for (size_t b = a + 1; b < pictures.size(); ++b) {
      // Absolute differences are added per channel so that opposite shifts do not cancel: (0.05,
      // -0.05, 0) counts as 0.10, though the brightness is the same.
      const glm::vec3 d = pictures[a].mean() - pictures[b].mean();
      EXPECT_GT(std::abs(d.x) + std::abs(d.y) + std::abs(d.z), 0.08f)
          << "Level_" << firstOfEachWorld[a] << " and Level_" << firstOfEachWorld[b] << " look alike";
    }
  }
}

// Which corners of the maze's cells hold a lamp, (xSize + 1) × (ySize + 1) of them.
std::vector<uint8_t> lampCorners(const maze::MazeGenerator& maze) {
  std::vector<uint8_t> lit(static_cast<size_t>((maze.xSize + 1) * (maze.ySize + 1)), 0);
  const platform::SceneObject* container = maze.Maze.get();
  if (!container) return lit;
  const auto s = static_cast<float>(maze.sizeWall);
  for (const platform::SceneObject* child : container->children()) {
    if (child->name() != "WallLamp") continue;
    const glm::vec3 at = child->worldPosition();
    EXPECT_NEAR(at.y, 0.5f * s, 1e-3f) << "a lamp not on the walls' tops";
    const int i = static_cast<int>(std::lround(at.x / s));
    // Corner (i, j) stands at x = i × s and z = (j - 0.5) × s, hence the half added for z only.
    // With s = 4, a lamp at x = 8, z = 6 is corner (2, 2).
    const int j = static_cast<int>(std::lround(at.z / s + 0.5f));
    // Marks rather than counts, so two lamps on one corner are one entry. Lamps outside the grid
    // are left out.
    if (i >= 0 && i <= maze.xSize && j >= 0 && j <= maze.ySize) lit[static_cast<size_t>(j * (maze.xSize + 1) + i)] = 1;
  }
  return lit;
}

TEST_F(LevelLookTest, TheNightHasLampsAtACornerOfEveryCellAndTheOtherWorldsNone) {
  for (const int number : {1, 16}) {
    SCOPED_TRACE("Level_" + std::to_string(number));
    level(number, 0);
    const auto* maze = engine_->world().findComponent<maze::MazeGenerator>();
    ASSERT_NE(maze, nullptr);
    const std::vector<uint8_t> lit = lampCorners(*maze);
    const int lamps = static_cast<int>(std::count(lit.begin(), lit.end(), 1));
    if (number != 16) {
      EXPECT_EQ(lamps, 0);
      continue;
    }
    int dark = 0;
    for (int r = 0; r < maze->ySize; ++r) {
      for (int c = 0; c < maze->xSize; ++c) {
        const auto corner = [&](int i, int j) { return lit[static_cast<size_t>(j * (maze->xSize + 1) + i)] != 0; };
        if (!corner(c, r) && !corner(c + 1, r) && !corner(c, r + 1) && !corner(c + 1, r + 1)) ++dark;
      }
    }
    EXPECT_EQ(dark, 0) << "cells with no lamp at any corner";
    // Integer division, plus one for slack: 5 × 5 cells have 36 corners and may have at most 19
    // lit.
    EXPECT_LE(lamps, (maze->xSize + 1) * (maze->ySize + 1) / 2 + 1) << "lamps on more than every other corner";
  }
}

}  // namespace
}  // namespace mz::scenes
