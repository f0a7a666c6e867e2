// A level scene made of this game's play builders only (clock, exit, pause menu, level-complete
// panel), on a small build list: "StartScene" (empty) and "Level_N" scenes of given settings.
#pragma once

#include <string>
#include <vector>

#include "maze/level_settings.h"
#include "maze/maze_generator.h"
#include "platform/engine/engine.h"
#include "play_fixture.h"
#include "scenes/level_complete_panel.h"
#include "scenes/level_context.h"
#include "scenes/level_play.h"
#include "scenes/pause_panel.h"

namespace mz::testing {

inline maze::LevelSettings smallLevel(int number = 1) {
  maze::LevelSettings level;
  level.level = number;
  level.xSize = 4;
  level.ySize = 4;
  level.sizeWall = 4;
  level.SecondsForBonusStar = 20;
  level.SecondsForThreeStar = 30;
  level.SecondsForTwoStar = 45;
  level.SecondsForOneStar = 60;
  level.CoinsForZeroStar = 5;
  level.CoinsForOneStar = 10;
  level.CoinsForTwoStar = 20;
  level.CoinsForThreeStar = 30;
  level.CoinsForBonusStar = 50;
  return level;
}

// The play builders on a root "Level", as buildLevelScene runs them.
inline void buildPlayOnly(platform::Engine& engine, const maze::LevelSettings& settings) {
  scenes::LevelContext context{engine, settings};
  context.root = &engine.world().create("Level");
  scenes::buildLevelPlay(context);
  scenes::buildPausePanel(context);
  scenes::buildLevelCompletePanel(context);
}

class LevelPlayTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    platform::SceneManager& scenes = engine->scenes();
    scenes.addScene("StartScene", [](platform::Engine&) {});
    for (const maze::LevelSettings& level : levels()) {
      scenes.addScene("Level_" + std::to_string(level.level),
                      [level](platform::Engine& e) { buildPlayOnly(e, level); });
    }
  }
  // The levels of the build list; one small level unless a test says otherwise.
  virtual std::vector<maze::LevelSettings> levels() const { return {smallLevel(1)}; }

  void load(const std::string& scene) {
    ASSERT_TRUE(engine->scenes().load(scene));
    engine.frames(2);  // built at the end of the first, started in the second
  }

  platform::SceneObject* find(const char* name) { return world().find(name); }
  // The first T on the object of that name, or null.
  template <class T>
  T* component(const char* name) {
    platform::SceneObject* found = world().find(name);
    return found ? found->template getComponent<T>() : nullptr;
  }
};

}  // namespace mz::testing
