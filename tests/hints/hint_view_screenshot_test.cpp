// The hint view as the player sees it when a level opens: real frames drawn offscreen, the maze
// from above in the panel's zoomed-out view. Skipped where OpenGL 3.3 cannot be had.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "fixtures/engine_fixture.h"
#include "maze/level_settings.h"
#include "platform/engine/engine.h"
#include "platform/render/png_writer.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_query.h"
#include "scenes/level_scene.h"

namespace mz::hints {
namespace {

struct Counts {
  int walls = 0;  // the dark rims of the walls' caps
  int floor = 0;  // the light floor between them
  int total = 0;
};

Counts countPixels(const std::vector<uint8_t>& rgba, int width, const platform::Rect2& view) {
  Counts counts;
  for (int y = static_cast<int>(view.y); y < static_cast<int>(view.y + view.h); ++y) {
    for (int x = static_cast<int>(view.x); x < static_cast<int>(view.x + view.w); ++x) {
      const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      const int r = p[0], g = p[1], b = p[2];
      if (r < 70 && g < 70 && b < 70) ++counts.walls;
      if (r > 150 && g > 120 && b > 90) ++counts.floor;
      ++counts.total;
    }
  }
  return counts;
}

TEST(HintViewScreenshot, TheOpeningLookShowsTheMazeFromAbove) {
  platform::EngineOptions options = testing::headlessOptions("hint-view");
  options.headless = false;
  options.offscreen = true;
  platform::Engine engine(options);
  if (!engine.init()) GTEST_SKIP() << "no OpenGL 3.3 offscreen here";
  maze::LevelSettings level;
  level.level = 6;
  level.xSize = level.ySize = 8;
  level.sizeWall = 4;
  level.SecondsForBonusStar = 20;
  level.SecondsForThreeStar = 30;
  level.SecondsForTwoStar = 45;
  level.SecondsForOneStar = 60;
  engine.scenes().addScene("Level_6", [level](platform::Engine& e) { scenes::buildLevelScene(e, level); });
  ASSERT_TRUE(engine.scenes().load("Level_6"));
  for (int i = 0; i < 4; ++i) engine.frame(1.0 / 60.0);

  std::vector<uint8_t> rgba;
  glm::ivec2 size(0);
  ASSERT_TRUE(engine.renderer().captureRgba(rgba, size));
  const std::filesystem::path shot = std::filesystem::temp_directory_path() / "mazeline-hint-view.png";
  engine.renderer().capturePng(shot, platform::ExistingFile::Replace);
  const platform::SceneObject* view = engine.world().find("ZoomedOutHint");
  ASSERT_TRUE(view && view->isShown());
  const Counts counts = countPixels(rgba, size.x, platform::screenRectOf(*view));
  // An 8 x 8 maze seen whole: a floor of many cells, crossed by many walls; a blank or one-colour
  // picture, or one seen from the side, has one or the other missing.
  EXPECT_GT(counts.floor, counts.total / 8) << shot;
  EXPECT_GT(counts.walls, counts.total / 200) << shot;
  EXPECT_LT(counts.walls, counts.total / 4) << shot;
  engine.shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(options.dataDir, ignored);
}

}  // namespace
}  // namespace mz::hints
