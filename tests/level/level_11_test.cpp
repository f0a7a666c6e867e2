/*
 * Drives the opening sequence of a level and a pair of plane switches by dispatching trigger
 * events to hand-built objects. In the sequence, an entry by the tagged player shows a notice at
 * once, hides the controls about 2 s later, and at about 5.2 s shows the hint manager, enables the
 * button and hides the notice. The delays run in real time, and a second crossing does not start
 * them again. The plane tests cross two volumes in both orders: the front one shows the plane and
 * the back one hides it, so the last crossing decides.
 */
#include <gtest/gtest.h>

#include "fixtures/play_fixture.h"
#include "level/level_11_cheat.h"
#include "level/level_11_start_manager.h"
#include "platform/ui/ui_button.h"

namespace mz::level {
namespace {

using platform::SceneObject;

class Level11Test : public testing::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    player = &world().create("Player");
    player->setTag("Player");
    hintManager = &world().create("HintManager");
    notice = &world().create("ChallengeInfoLevel_11");
    // The notice and the controls begin hidden while the hint manager begins shown, so the first
    // test can tell that the manager itself turned the controls on and the hint manager off.
    notice->setActive(false);
    controls = &world().create("PlayerControlPannel");
    controls->setActive(false);
    button = &world().create("HintSellectionButton").addComponent<platform::UiButton>();
    // Shown once its references are set, as a scene's objects are at its start.
    trigger = &world().create("HintTrigger");
    trigger->setActive(false);
    manager = &trigger->addComponent<Level_11_Start_Manager>();
    manager->HintManager = hintManager->ref();
    manager->ChallengeInfoLevel_11 = notice->ref();
    manager->PlayerControlPannel = controls->ref();
    manager->HintButton = button;
    trigger->setActive(true);
    // The manager's start has run by the end of this frame; the tests rely on the state it leaves.
    engine.frames(1);
  }

  // Frames of 1/60 s until `seconds` have passed, at whatever time scale is set.
  void run(double seconds) { engine.frames(static_cast<int>(seconds * 60.0 + 0.5)); }

  SceneObject* player = nullptr;
  SceneObject* hintManager = nullptr;
  SceneObject* notice = nullptr;
  SceneObject* controls = nullptr;
  platform::UiButton* button = nullptr;
  SceneObject* trigger = nullptr;
  Level_11_Start_Manager* manager = nullptr;
};

TEST_F(Level11Test, TheLevelStartsWithTheControlsAndWithoutTheHintPanel) {
  EXPECT_TRUE(controls->activeSelf());
  EXPECT_FALSE(button->interactable());
  EXPECT_FALSE(hintManager->activeSelf());
}

TEST_F(Level11Test, TwoCrossingsStartTheSequenceOnce) {
  world().dispatchTriggerEntered(*trigger, *player);
  EXPECT_TRUE(notice->activeSelf());
  run(1.5);
  world().dispatchTriggerExited(*trigger, *player);
  world().dispatchTriggerEntered(*trigger, *player);
  run(0.6);  // 2.1 s after the first crossing
  EXPECT_FALSE(controls->activeSelf());
  // Undoes the first sequence's step by hand, so that a second sequence hiding the controls again
  // would be seen.
  controls->setActive(true);  // as closing a panel would
  run(1.5);                   // 2.1 s after the second crossing: a second sequence would act now
  EXPECT_TRUE(controls->activeSelf());
  run(1.7);  // 5.3 s after the first crossing
  EXPECT_TRUE(hintManager->activeSelf());
  EXPECT_FALSE(notice->activeSelf());
  // The end state is reversed for the same reason: a second sequence would finish about 6.7 s
  // after the first crossing, and the run below goes on to 6.8 s.
  hintManager->setActive(false);
  notice->setActive(true);
  run(1.5);  // 5.3 s after the second crossing
  EXPECT_FALSE(hintManager->activeSelf());
  EXPECT_TRUE(notice->activeSelf());
}

TEST_F(Level11Test, AColliderWithoutThePlayerTagStartsNothing) {
  SceneObject& crate = world().create("Crate");
  world().dispatchTriggerEntered(*trigger, crate);
  // Longer than the whole sequence of about 5.2 s, so a late step would show too.
  run(6.0);
  EXPECT_FALSE(manager->CrossedHintTrigger);
  EXPECT_FALSE(notice->activeSelf());
  EXPECT_TRUE(controls->activeSelf());
  EXPECT_FALSE(hintManager->activeSelf());
}

TEST_F(Level11Test, TheDelaysRunWhileTheGameStandsStill) {
  time().setTimeScale(0.0f);
  world().dispatchTriggerEntered(*trigger, *player);
  // The checks at 1.9 s and 2.1 s close in on the first delay from both sides; those at 5.1 s and
  // 5.3 s do the same for the end of the sequence.
  run(1.9);
  EXPECT_TRUE(controls->activeSelf());
  run(0.2);
  EXPECT_FALSE(controls->activeSelf());
  run(3.0);  // 5.1 s
  EXPECT_FALSE(hintManager->activeSelf());
  // The button comes back only with the hint manager, not when the controls go.
  EXPECT_FALSE(button->interactable());
  run(0.2);
  EXPECT_TRUE(hintManager->activeSelf());
  EXPECT_TRUE(button->interactable());
  EXPECT_FALSE(notice->activeSelf());
}

// The plane ends as the last volume crossed leaves it.
struct PlaneCase {
  const char* name;
  bool frontFirst;
  bool shownAtEnd;
};

class TeleportationPlaneTest : public testing::PlayTest, public ::testing::WithParamInterface<PlaneCase> {};

TEST_P(TeleportationPlaneTest, EndsAsTheLastVolumeCrossedLeavesIt) {
  SceneObject& player = world().create("Player");
  player.setTag("Player");
  SceneObject& plane = world().create("TeleportationPlane");
  // The plane starts opposite to its end state, which is also the state the first volume sets.
  // With the front first it starts shown, stays shown, and is hidden by the back, so the change
  // has to come from the player's second crossing.
  plane.setActive(!GetParam().shownAtEnd);
  SceneObject& front = world().create("CheatFront");
  front.addComponent<Level_11_CheatFront>().TeleportationPlane = plane.ref();
  SceneObject& back = world().create("CheatBack");
  back.addComponent<Level_11_CheatBack>().TeleportationPlane = plane.ref();
  engine.frames(1);
  SceneObject& crate = world().create("Crate");
  SceneObject& first = GetParam().frontFirst ? front : back;
  SceneObject& second = GetParam().frontFirst ? back : front;
  world().dispatchTriggerEntered(first, player);
  EXPECT_EQ(plane.activeSelf(), GetParam().frontFirst);
  // An untagged object enters the second volume before the player does; had it counted, the plane
  // would already have flipped.
  world().dispatchTriggerEntered(second, crate);
  EXPECT_EQ(plane.activeSelf(), GetParam().frontFirst) << "only the character switches the plane";
  world().dispatchTriggerEntered(second, player);
  EXPECT_EQ(plane.activeSelf(), GetParam().shownAtEnd);
}

// The case name becomes part of the test's name, so it must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Orders, TeleportationPlaneTest,
                         ::testing::Values(PlaneCase{"FrontThenBack", true, false},
                                           PlaneCase{"BackThenFront", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mz::level
