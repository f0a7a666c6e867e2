// The loading panel's maze picture: carved for the level "LevelName" names, passage by passage over
// the wait, every cell reached once; nothing for a name that is no level.
#include "maze/loading_maze_preview.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/engine_fixture.h"
#include "platform/render/draw2d_list.h"
#include "platform/store/pref_store.h"
#include "state/pref_keys.h"

namespace mz::maze {
namespace {

class LoadingMazePreviewTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(engine.ok()); }

  // The panel shows with "LevelName" = `name`.
  LoadingMazePreview& show(const std::string& name) {
    engine->prefs().setString(state::kLevelName, name);
    platform::SceneObject& panel = engine->world().create("LodaingPannel");
    panel.setActive(false);
    auto& preview = engine->world().create("MazePreview", &panel).addComponent<LoadingMazePreview>();
    preview.mazeSizes = {{4, 4}, {5, 4}, {30, 30}};
    panel.setActive(true);
    return preview;
  }
  void run(double seconds) { engine.frames(static_cast<int>(seconds * 60.0 + 0.5)); }
  size_t drawnItems(LoadingMazePreview& preview) {
    platform::Draw2DList drawn(font);
    preview.draw({drawn, font, {0, 0, 300, 300}, {1, 1}, 1.0f});
    return drawn.items().size();
  }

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
    EXPECT_EQ(preview.passageCount(), c.size.x * c.size.y - 1) << "one passage into every cell but the first";
    run(kPreviewCarveSeconds * 0.5);
    EXPECT_GT(preview.shownPassages(), preview.passageCount() / 4);
    EXPECT_LT(preview.shownPassages(), preview.passageCount());
    run(kPreviewCarveSeconds * 0.5 + 0.1);
    EXPECT_EQ(preview.shownPassages(), preview.passageCount());
    EXPECT_GT(drawnItems(preview), static_cast<size_t>(c.size.x + c.size.y)) << "walls and passages are drawn";
    engine->world().destroy(*preview.object().parent());
  }
}

TEST_F(LoadingMazePreviewTest, ANameThatIsNoLevelShowsNothing) {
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
