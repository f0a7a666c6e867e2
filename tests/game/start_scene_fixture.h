// The real build list on a headless engine, with the outside services recorded, and helpers that
// run the frame clock to a moment of game time and count the sounds played.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine_fixture.h"
#include "platform/services/outside_services.h"
#include "progression_fixture.h"
#include "scenes/build_list.h"

namespace mz::testing {

inline std::filesystem::path gameAssetDir() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
}

class StartSceneTest : public ::testing::Test {
 protected:
  explicit StartSceneTest(const std::string& name = "start-scene") : engine(name) {}

  void SetUp() override {
    ASSERT_TRUE(engine.ok());
    ASSERT_TRUE(scenes::registerBuildList(*engine, gameAssetDir()));
    outside = &platform::OutsideServices::useRecords();
  }

  // Loads the scene; returns with its start-up steps run, at the game time it reports.
  double load(const std::string& scene) {
    EXPECT_TRUE(engine->scenes().load(scene));
    engine.frames(1);  // built at the end of this frame
    const double start = engine->time().gameTime();
    engine.frames(1);  // its start-up steps, which count their waits from here
    return start + 1.0 / 60.0;
  }
  // Runs frames until game time has reached `time` (within a frame's rounding).
  void runUntil(double time) {
    while (engine->time().gameTime() + 1e-6 < time) engine.frames(1);
  }
  void wait(double seconds) { runUntil(engine->time().gameTime() + seconds); }

  // Plays of `clip` since the last count.
  int played(const std::string& clip) {
    const auto plays = engine->audio().takePlayed();
    return static_cast<int>(std::count_if(plays.begin(), plays.end(), [&](const auto& p) { return p.clip == clip; }));
  }

  platform::SceneObject& object(const std::string& name) {
    platform::SceneObject* found = engine->world().find(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  bool shown(const std::string& name) { return object(name).isShown(); }

  HeadlessEngine engine;
  platform::OutsideServices* outside = nullptr;
  LogCapture log;
};

}  // namespace mz::testing
