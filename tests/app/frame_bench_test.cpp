/*
 * Checks how the frame benchmark reads the name of a quality level and how it lays out its line of
 * results, from figures set by hand, so nothing is timed.
 */
#include "app/frame_bench.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "platform/render/renderer.h"

namespace mz::app {
namespace {

TEST(FrameBench, QualityLevelsAreNamedAsTheSettingsShowThemOrByIndex) {
  const std::unique_ptr<platform::Renderer> renderer = platform::Renderer::create({});
  struct Case {
    const char* name;
    std::optional<int> level;
  };
  // Names match in any case, and a number counts only as the index of a level that exists: 2 is
  // High, while 3 and -1 give nothing.
  const Case cases[] = {{"Low", 0},          {"medium", 1},        {"HIGH", 2},       {"2", 2}, {"Ultra", std::nullopt},
                        {"3", std::nullopt}, {"-1", std::nullopt}, {"", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(qualityLevelNamed(*renderer, c.name), c.level) << c.name;
}

TEST(FrameBench, TheLineStartsWithFrameFloorAndTheirRatio) {
  FrameBenchFigures figures;
  figures.frameMedianMs = 6.0;
  figures.frameP95Ms = 7.5;
  figures.floorMedianMs = 4.0;
  figures.floorP95Ms = 4.25;
  figures.frames = 300;
  std::istringstream line(frameBenchLine(figures));
  std::string frame, floor, ratio;
  double frameMs = 0, floorMs = 0, r = 0;
  line >> frame >> frameMs >> floor >> floorMs >> ratio >> r;
  EXPECT_EQ(frame + floor + ratio, "framefloorratio");
  EXPECT_DOUBLE_EQ(frameMs, 6.0);
  EXPECT_DOUBLE_EQ(floorMs, 4.0);
  // The ratio is that of the medians, 6.0 / 4.0 = 1.5; the 95th percentiles would give about 1.76.
  EXPECT_DOUBLE_EQ(r, 1.5);
  EXPECT_NE(line.str().find("p95 frame 7.50 floor 4.25 frames 300"), std::string::npos) << line.str();
}

}  // namespace
}  // namespace mz::app
