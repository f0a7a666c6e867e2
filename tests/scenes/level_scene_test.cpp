#include "scenes/level_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/engine_fixture.h"
#include "maze/level_settings.h"
#include "maze/maze_generator.h"
#include "platform/core/log.h"
#include "scenes/build_list.h"

namespace mz::scenes {
namespace {

using platform::SceneObject;

std::filesystem::path assetDir() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
}

// Which wall pieces of the active level's maze still stand.
std::vector<bool> standingWalls(platform::Engine& engine) {
  std::vector<bool> alive;
  const auto* maze = engine.world().findComponent<maze::MazeGenerator>();
  if (maze) {
    for (const auto& piece : maze->walls) alive.push_back(piece.alive());
  }
  return alive;
}

class LevelSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine.ok());
    ASSERT_TRUE(registerBuildList(*engine, assetDir()));
  }
  void load(const std::string& scene) {
    ASSERT_TRUE(engine->scenes().load(scene));
    engine.frames(2);  // built at the end of the first, started in the second
  }
  testing::HeadlessEngine engine{"level-scene"};
};

TEST_F(LevelSceneTest, BuildListHoldsTheStartSceneThenTheLevelsInOrder) {
  platform::SceneManager& scenes = engine->scenes();
  ASSERT_EQ(scenes.sceneCount(), 26);
  EXPECT_EQ(scenes.nameAt(0), "StartScene");
  for (int n = 1; n <= 25; ++n) EXPECT_EQ(scenes.nameAt(n), "Level_" + std::to_string(n));
}

TEST_F(LevelSceneTest, LevelBuildsItsMazeFromHiddenTemplates) {
  const maze::LevelTableResult levels = maze::loadLevelTable(assetDir() / "levels.json");
  ASSERT_TRUE(levels.table) << levels.error;
  const maze::LevelSettings& third = levels.table->level(3);
  load("Level_3");

  platform::World& world = engine->world();
  SceneObject* root = world.find("Level");
  ASSERT_NE(root, nullptr);
  SceneObject* wall = root->findChild("wall");
  SceneObject* floor = root->findChild("floor");
  ASSERT_TRUE(wall && floor);
  EXPECT_FALSE(wall->activeSelf());
  EXPECT_FALSE(floor->activeSelf());

  SceneObject* holder = root->findChild("MazeGenerator");
  ASSERT_NE(holder, nullptr);
  const auto* generator = holder->getComponent<maze::MazeGenerator>();
  ASSERT_NE(generator, nullptr);
  EXPECT_EQ(generator->xSize, third.xSize);
  EXPECT_EQ(generator->ySize, third.ySize);
  EXPECT_EQ(generator->sizeWall, third.sizeWall);
  EXPECT_EQ(generator->wall.get(), wall);
  EXPECT_EQ(generator->floor.get(), floor);

  // Carved at start: every cell has its tile, shown; the standing walls are shown too.
  SceneObject* tiles = world.find("Floor");
  SceneObject* pieces = world.find("Maze");
  ASSERT_TRUE(tiles && pieces);
  ASSERT_EQ(static_cast<int>(tiles->children().size()), third.xSize * third.ySize);
  for (const SceneObject* tile : tiles->children()) EXPECT_TRUE(tile->isShown()) << tile->name();
  EXPECT_LT(static_cast<int>(pieces->children().size()), static_cast<int>(generator->walls.size()));
  for (const SceneObject* piece : pieces->children()) EXPECT_TRUE(piece->isShown());
}

TEST_F(LevelSceneTest, EngineSeedDecidesTheMaze) {
  load("Level_5");
  const std::vector<bool> first = standingWalls(*engine);
  engine->random().setSeed(7);
  load("Level_5");
  EXPECT_EQ(standingWalls(*engine), first);
  engine->random().setSeed(8);
  load("Level_5");
  EXPECT_NE(standingWalls(*engine), first);
}

TEST(BuildList, BadLevelFileRegistersNothingAndSaysWhy) {
  testing::HeadlessEngine engine("build-list-bad");
  ASSERT_TRUE(engine.ok());
  std::vector<std::string> lines;
  const int sink = platform::addLogSink([&](platform::LogLevel, std::string_view line) { lines.emplace_back(line); });
  const std::filesystem::path missing = std::filesystem::temp_directory_path() / "mazeline-no-assets";
  EXPECT_FALSE(registerBuildList(*engine, missing));
  platform::removeLogSink(sink);
  EXPECT_EQ(engine->scenes().sceneCount(), 0);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find((missing / "levels.json").string()), std::string::npos) << lines.back();
}

}  // namespace
}  // namespace mz::scenes
