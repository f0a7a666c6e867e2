// The loading panel's maze picture: the maze the level "LevelName" names will carve, shown passage by
// passage over the wait; nothing for a name that is no level.
#include "maze/loading_maze_preview.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fixtures/engine_fixture.h"
#include "maze/maze_generator.h"
#include "platform/core/random.h"
#include "platform/render/draw2d_list.h"
#include "platform/store/pref_store.h"
#include "state/pref_keys.h"

namespace mz::maze {
namespace {

class LoadingMazePreviewTest : public ::testing::Test {
 protected:
  // A failed assertion in SetUp keeps the test body from running on an engine that didn't start.
  void SetUp() override { ASSERT_TRUE(engine.ok()); }

  // The panel shows with "LevelName" = `name`.
  LoadingMazePreview& show(const std::string& name) {
    // The name is stored first and the panel stays inactive until the component has its sizes.
    // Activating it then sets up the preview at once: the tests read size() before running a
    // frame.
    engine->prefs().setString(state::kLevelName, name);
    platform::SceneObject& panel = engine->world().create("LodaingPannel");
    panel.setActive(false);
    auto& preview = engine->world().create("MazePreview", &panel).addComponent<LoadingMazePreview>();
    // Three sizes for Level_1 to Level_3, so Level_4 already names no level.
    preview.mazeSizes = {{4, 4}, {5, 4}, {30, 30}};
    panel.setActive(true);
    return preview;
  }
  // Turns seconds into frames at 60 a second; the added 0.5 rounds to the nearest, so 0.05 s gives
  // 3 frames.
  void run(double seconds) { engine.frames(static_cast<int>(seconds * 60.0 + 0.5)); }
  size_t drawnItems(LoadingMazePreview& preview) {
    platform::Draw2DList drawn(font);
    preview.draw({drawn, font, {0, 0, 300, 300}, {1, 1}, 1.0f});
    return drawn.items().size();
  }

  // Declared before the engine and therefore destroyed after it.
  const platform::Font font;

  testing::HeadlessEngine engine{"maze-preview"};
};

TEST_F(LoadingMazePreviewTest, CarvesTheNamedLevelsSizeOverTheWait) {
  const struct {
    const char* name;
    glm::ivec2 size;
  } cases[] = {{"Level_2", {5, 4}}, {"Level_3", {30, 30}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadingMazePreview& preview = show(c.name);
    EXPECT_EQ(preview.size(), c.size);
    // For Level_2 this is 5 * 4 = 20 passages.
    EXPECT_EQ(preview.passageCount(), c.size.x * c.size.y) << "one break a cell, as the level's walk";
    run(kPreviewCarveSeconds * 0.5);
    EXPECT_GT(preview.shownPassages(), preview.passageCount() / 4);
    EXPECT_LT(preview.shownPassages(), preview.passageCount());
    // The extra 0.1 s takes the run just past the end of the carving, where each passage must be
    // shown.
    run(kPreviewCarveSeconds * 0.5 + 0.1);
    EXPECT_EQ(preview.shownPassages(), preview.passageCount());
    EXPECT_GT(drawnItems(preview), static_cast<size_t>(c.size.x + c.size.y)) << "walls and passages are drawn";
    engine->world().destroy(*preview.object().parent());
  }
}

using Passages = std::vector<std::pair<int, int>>;

// Whether the walk broke the wall between cells a and b.
bool opened(const Passages& passages, int a, int b) {
  for (const auto& [from, to] : passages) {
    if ((from == a && to == b) || (from == b && to == a)) return true;
  }
  return false;
}

TEST_F(LoadingMazePreviewTest, ShowsTheMazeTheLevelsGeneratorThenCarvesFromTheGamesRandomSource) {
  for (const bool drawnDuringTheWait : {false, true}) {
    SCOPED_TRACE(drawnDuringTheWait ? "the tip draws during the wait" : "nothing draws during the wait");
    engine->random().setSeed(drawnDuringTheWait ? 7 : 8);
    LoadingMazePreview& preview = show("Level_2");
    run(1.0);
    // This moves the random source on in the middle of the wait. The preview must still end with
    // the maze the generator carves from the source afterwards.
    if (drawnDuringTheWait) engine->random().range(0, 10);
    run(1.0);
    // A copy, because the preview is destroyed with its panel before the comparison.
    const Passages shown = preview.passages();
    // The level's scene after the wait, the panel gone with the start scene: its generator
    // carves from the same source.
    platform::World& world = engine->world();
    world.destroy(*preview.object().parent());
    platform::SceneObject& wall = world.create("wall");
    platform::SceneObject& floor = world.create("floor");
    // The wall and floor serve as templates for the generator and stay inactive themselves.
    wall.setActive(false);
    floor.setActive(false);
    auto& generator = world.create("MazeGenerator").addComponent<MazeGenerator>();
    generator.xSize = 5;
    generator.ySize = 4;
    generator.sizeWall = 4;
    generator.wall = wall.ref();
    generator.floor = floor.ref();
    generator.random = &engine->random();
    run(0.05);
    ASSERT_EQ(generator.cellCount(), 20);
    int differing = 0;
    for (int k = 0; k < 20; ++k) {
      // In rows of 5, cell k has a neighbour k + 1 unless it ends its row, as cell 4 does, and a
      // neighbour k + 5 unless it is in the last row, 15 to 19. That visits each of the 31 inner
      // walls once.
      if (k % 5 < 4 && generator.isOpen(k, k + 1) != opened(shown, k, k + 1)) ++differing;
      if (k + 5 < 20 && generator.isOpen(k, k + 5) != opened(shown, k, k + 5)) ++differing;
    }
    EXPECT_EQ(differing, 0) << "walls the preview shows otherwise than the level carves them";
    // Clears the level away, so that the second pass doesn't meet the first generator.
    for (platform::SceneObject* gone : {&wall, &floor, &generator.object()}) {
      world.destroy(*gone);
    }
    run(0.05);
  }
}

TEST_F(LoadingMazePreviewTest, ANameThatIsNoLevelShowsNothing) {
  // An empty name, numbers below and above the three sizes, trailing text, another scene and a
  // negative number: none may fall back to some level's maze.
  for (const char* name : {"", "Level_0", "Level_4", "Level_2x", "StartScene", "Level_-1"}) {
    SCOPED_TRACE(name);
    LoadingMazePreview& preview = show(name);
    EXPECT_EQ(preview.size(), glm::ivec2(0));
    run(0.5);
    EXPECT_EQ(drawnItems(preview), 0u);
    engine->world().destroy(*preview.object().parent());
  }
}

}  // namespace
}  // namespace mz::maze
