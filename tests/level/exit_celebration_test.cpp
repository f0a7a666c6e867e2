// Arrival at the exit: the celebration comes once, beside the panel rather than before it.
#include "level/exit_celebration.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/level_play_fixture.h"
#include "level/end_trigger.h"
#include "platform/render/particle_system.h"
#include "platform/ui/ui_confetti.h"

namespace mz::level {
namespace {

using platform::SceneObject;

constexpr double kStep = 0.05;  // real seconds a frame

class ExitCelebrationTest : public testing::LevelPlayTest {
 protected:
  void SetUp() override {
    LevelPlayTest::SetUp();
    load("Level_1");
    character = &world().create("Player");
    celebration = component<ExitCelebration>("EndTrigger");
    ASSERT_NE(celebration, nullptr);
  }

  void reach() { world().dispatchTriggerEntered(*find("EndTrigger"), *character); }

  int live(const char* name) {
    if (auto* over = component<platform::UiConfetti>(name)) return over->pool().liveCount();
    auto* system = component<platform::ParticleSystem>(name);
    return system ? system->pool().liveCount() : -1;
  }

  SceneObject* character = nullptr;
  ExitCelebration* celebration = nullptr;
};

TEST_F(ExitCelebrationTest, CelebratesOnceBesideThePanel) {
  time().setTimeScale(0.0f);  // the reveals and the sparks run in real time
  EXPECT_EQ(live("ExitConfetti"), 0);
  reach();
  EXPECT_EQ(celebration->celebrations(), 1);
  EXPECT_TRUE(find("LevelCompletePannel")->activeSelf());  // the panel opens at once, as before
  EXPECT_GT(live("ExitConfetti"), 50);
  EXPECT_GT(live("ExitConfettiOverlay"), 50);  // over the opening panel
  EXPECT_EQ(live("ExitSparks"), 0);
  engine.frames(static_cast<int>(ExitCelebration::kSparksSeconds / kStep) + 1, kStep);
  EXPECT_GT(live("ExitSparks"), 20);

  const int confetti = live("ExitConfetti");
  reach();  // pushed back into the exit
  engine.frames(10, kStep);
  EXPECT_EQ(celebration->celebrations(), 1);
  EXPECT_EQ(live("ExitConfetti"), confetti);
}

TEST_F(ExitCelebrationTest, TheConfettiFallsAndIsGoneWhileThePanelStands) {
  reach();
  engine.frames(20, 0.02);
  EXPECT_GT(live("ExitConfetti"), 50);
  engine.frames(200, 0.02);  // four seconds of game time
  EXPECT_EQ(live("ExitConfetti"), 0);
  EXPECT_EQ(live("ExitConfettiOverlay"), 0);
  EXPECT_TRUE(find("LevelCompletePannel")->activeSelf());
}

}  // namespace
}  // namespace mz::level
