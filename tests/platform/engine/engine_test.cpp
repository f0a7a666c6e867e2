/*
 * Runs a whole engine without a window and checks what a scene load keeps and what a zero time
 * scale stops. Tests push it on by hand with frames of 1/60 s, so step counts are exact. The
 * fixture registers two scenes: Start creates an OnlyOne, which marks its object as surviving or
 * removes itself if one exists already, and Level creates a Counter that tallies its steps.
 */
#include "platform/engine/engine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace mz::platform {
namespace {

// Keeps one instance across scene loads; a later copy removes itself, as the game's music player does.
class OnlyOne : public ComponentOf<OnlyOne> {
 public:
  static constexpr std::string_view kTypeName = "OnlyOne";
  static inline CompRef<OnlyOne> instance;

  void onCreate() override {
    // A reference to a destroyed component reads as false, so a new instance can take over once
    // the old one is gone. A copy returns before it can mark itself as surviving.
    if (instance) {
      world().destroy(object());
      return;
    }
    instance = this;
    world().setSurviving(object(), true);
  }
};

class Counter : public ComponentOf<Counter> {
 public:
  static constexpr std::string_view kTypeName = "Counter";
  int physicsSteps = 0;
  int frames = 0;
  void onPhysicsStep() override { ++physicsSteps; }
  void onFrame() override { ++frames; }
};

class EngineTest : public ::testing::Test {
 protected:
  static EngineOptions options() {
    EngineOptions o;
    o.headless = true;
    o.freshData = true;
    // The process id keeps test processes that run side by side out of each other's folder.
    o.dataDir = std::filesystem::temp_directory_path() / ("mazeline-engine-test-" + std::to_string(getpid()));
    return o;
  }
  void SetUp() override {
    // The instance is static and outlives each test's engine, so it is cleared before a scene can
    // create a new one.
    OnlyOne::instance = {};
    ASSERT_TRUE(engine.init());
    engine.scenes().addScene("Start", [](Engine& e) {
      e.world().create("Music").addComponent<OnlyOne>();
      e.world().create("Menu");
    });
    engine.scenes().addScene("Level", [](Engine& e) { e.world().create("Maze").addComponent<Counter>(); });
  }
  void TearDown() override { std::filesystem::remove_all(engine.options().dataDir); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60.0);
  }
  Engine engine{options()};
};

TEST_F(EngineTest, SceneLoadKeepsExactlyTheSurvivingObjects) {
  engine.scenes().load("Start");
  frames(1);
  EXPECT_EQ(engine.scenes().activeName(), "Start");
  EXPECT_EQ(engine.scenes().activeIndex(), 0);
  engine.scenes().load(1);
  frames(1);
  ASSERT_EQ(engine.world().roots().size(), 2u);
  EXPECT_EQ(engine.world().roots()[0]->name(), "Music");
  EXPECT_EQ(engine.world().roots()[1]->name(), "Maze");

  engine.scenes().load("Start");  // the start scene's copy of the survivor removes itself
  frames(2);
  std::vector<std::string> names;
  for (const SceneObject* root : engine.world().roots()) names.push_back(root->name());
  // One Music only, and first in the list: the original stayed while Start's copy went.
  EXPECT_EQ(names, (std::vector<std::string>{"Music", "Menu"}));
  EXPECT_FALSE(engine.scenes().load("Nowhere"));
}

TEST_F(EngineTest, NoPhysicsStepsWhileTimeScaleIsZero) {
  engine.scenes().load("Level");
  frames(1);
  Counter* counter = engine.world().findComponent<Counter>();
  ASSERT_NE(counter, nullptr);
  frames(60);
  // With the loading frame, 61 frames make about 1.017 s, which holds 50 whole steps of 0.02 s.
  EXPECT_EQ(counter->physicsSteps, 50);
  engine.time().setTimeScale(0.0f);
  frames(60);
  EXPECT_EQ(counter->physicsSteps, 50);
  EXPECT_EQ(counter->frames, 120) << "frame steps go on while paused";
}

}  // namespace
}  // namespace mz::platform
