/*
 * Checks the object world together with the time and timers that drive it: lifecycle calls,
 * destruction, copying, lookup and transforms. Probe writes "name:event" lines to a log, and the
 * tests compare the whole log, so a missing, extra or misplaced call fails. Nothing runs by
 * itself: frame() runs starts, frame steps and the flush of destroyed objects, while step() first
 * moves time on and then runs the timers that are due. Destroyed objects must read as gone before
 * the flush, not after it.
 */
#include "platform/core/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/time.h"
#include "platform/core/timers.h"

namespace mz::platform {
namespace {

// Records every lifecycle call it receives, in order.
class Probe : public ComponentOf<Probe> {
 public:
  static constexpr std::string_view kTypeName = "Probe";
  explicit Probe(std::vector<std::string>* log = nullptr) : log_(log) {}

  void onCreate() override { note("create"); }
  void onEnabled() override { note("enable"); }
  void onStart() override { note("start"); }
  void onFrame() override { note("frame"); }
  void onDisabled() override { note("disable"); }
  void onDestroyed() override { note("destroy"); }

 private:
  void note(const char* what) {
    // Probes added without a log stay silent; the copy and lookup tests need only their presence.
    if (log_) log_->push_back(object().name() + ":" + what);
  }
  std::vector<std::string>* log_;
};

class WorldTest : public ::testing::Test {
 protected:
  // Starts come before frame steps, so a component gets onStart and its first onFrame in the same
  // frame; the flush comes last, after the steps that may destroy objects.
  void frame() {
    world.runStarts();
    world.runFrameSteps();
    world.flushDestroyed();
  }
  std::vector<std::string> log;  // first: the world's destruction still reports into it
  // Each of these is handed the one before it, so the order of declaration matters: the world is
  // built last and destroyed first.
  Time time;
  TimerQueue timers{time};
  World world{nullptr, &timers};
};

TEST_F(WorldTest, StartRunsOnceAndOnlyWhileShown) {
  world.beginBuild();
  SceneObject& parent = world.create("Parent");
  parent.setActive(false);
  world.create("Child", &parent).addComponent<Probe>(&log);
  world.endBuild();

  frame();
  EXPECT_TRUE(log.empty()) << "a hidden object gets no lifecycle calls";

  parent.setActive(true);
  frame();
  parent.setActive(false);
  frame();
  parent.setActive(true);
  frame();
  // The second showing brings enable and frame but no second start, and the frame spent hidden
  // adds nothing after disable.
  EXPECT_EQ(log, (std::vector<std::string>{"Child:create", "Child:enable", "Child:start", "Child:frame",
                                           "Child:disable", "Child:enable", "Child:frame"}));
}

TEST_F(WorldTest, DisabledComponentGetsNoStepsButIsCreated) {
  SceneObject& object = world.create("A");
  // Within a build the enable call is held back, so switching the probe off before endBuild leaves
  // create alone in the log. Outside a build, enable would come as soon as the component is added.
  world.beginBuild();
  Probe& probe = object.addComponent<Probe>(&log);
  probe.setEnabled(false);
  world.endBuild();
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"A:create"}));
  probe.setEnabled(true);
  frame();
  // Start was not lost while the component was off: it comes once, after the first enable.
  EXPECT_EQ(log, (std::vector<std::string>{"A:create", "A:enable", "A:start", "A:frame"}));
}

TEST_F(WorldTest, DestroyedObjectsReadAsGoneAtOnce) {
  SceneObject& parent = world.create("Parent");
  SceneObject& child = world.create("Child", &parent);
  child.addComponent<Probe>(&log);
  const ObjectRef parentRef = parent.ref();
  const ObjectRef childRef = child.ref();
  CompRef<Probe> probe = child.getComponent<Probe>();

  world.destroy(parent);
  // No flush has run yet, so the references, the component reference and the lookup by name must
  // all see the destruction by themselves.
  EXPECT_FALSE(parentRef.alive());
  EXPECT_FALSE(childRef.alive());
  EXPECT_FALSE(probe);
  EXPECT_EQ(world.find("Child"), nullptr);
  world.destroy(parent);  // a second destroy of the same object changes nothing
  world.flushDestroyed();

  // The freed slot is reused, and the old reference still reads as gone.
  SceneObject& reused = world.create("Reused");
  EXPECT_TRUE(reused.ref().alive());
  EXPECT_FALSE(childRef.alive());
  // The child goes with its parent, disabled before it is destroyed, and the second destroy call
  // adds no second pair.
  EXPECT_EQ(log, (std::vector<std::string>{"Child:create", "Child:enable", "Child:disable", "Child:destroy"}));
}

TEST_F(WorldTest, InstantiateCopiesTreeAndComponentsAtPose) {
  SceneObject& original = world.create("Template");
  // The axes differ in scale, so a copy that loses or mixes them up shows in the check below.
  original.setLocalScale({0.1f, 4.0f, 4.0f});
  original.addComponent<Probe>();
  world.create("Part", &original).addComponent<Probe>();
  SceneObject& container = world.create("Container");

  SceneObject& copy = world.instantiate(original, {3, 0, 5}, yawDegrees(90), &container);
  EXPECT_EQ(copy.name(), "Template");
  EXPECT_EQ(copy.parent(), &container);
  // The copy must own a new component, not share the template's.
  EXPECT_NE(copy.getComponent<Probe>(), original.getComponent<Probe>());
  ASSERT_EQ(copy.children().size(), 1u);
  EXPECT_NE(copy.children()[0]->getComponent<Probe>(), nullptr);
  EXPECT_NEAR(glm::distance(copy.worldPosition(), glm::vec3(3, 0, 5)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(copy.localScale(), glm::vec3(0.1f, 4.0f, 4.0f)), 0.0f, 1e-6f);
  EXPECT_NEAR(glm::distance(copy.forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f) << "yaw 90 turns +z to +x";
}

TEST_F(WorldTest, FindsComponentOnNearestParentAndFirstByDepth) {
  SceneObject& root = world.create("Root");
  root.addComponent<Probe>();
  SceneObject& middle = world.create("Middle", &root);
  SceneObject& leaf = world.create("Leaf", &middle);
  // Middle has no probe yet, so the search climbs past it to Root; once Middle gets one, the
  // search stops there.
  EXPECT_EQ(leaf.findComponentInParents<Probe>(), root.getComponent<Probe>());
  Probe& nearer = middle.addComponent<Probe>();
  EXPECT_EQ(leaf.findComponentInParents<Probe>(), &nearer);

  SceneObject& hidden = world.create("Hidden", &root);
  hidden.setActive(false);
  world.create("Target", &hidden);
  EXPECT_NE(world.find("Target"), nullptr) << "finds include hidden objects";
}

TEST_F(WorldTest, WorldTransformFollowsParents) {
  SceneObject& parent = world.create("Parent");
  SceneObject& child = world.create("Child", &parent);
  child.setLocalPosition({0, 0, 2});
  parent.setLocalPosition({1, 0, 0});
  parent.setLocalRotation(yawDegrees(90));
  // The parent's yaw turns the child's offset (0, 0, 2) into (2, 0, 0); adding the parent's
  // position (1, 0, 0) gives (3, 0, 0).
  EXPECT_NEAR(glm::distance(child.worldPosition(), glm::vec3(3, 0, 0)), 0.0f, 1e-5f);
  child.setWorldPosition({1, 5, 0});
  // Setting a world position works backwards through the parent: (1, 5, 0) less (1, 0, 0) is (0,
  // 5, 0), which lies on the yaw axis and so is not turned.
  EXPECT_NEAR(glm::distance(child.localPosition(), glm::vec3(0, 5, 0)), 0.0f, 1e-5f);
}

TEST_F(WorldTest, SurvivingObjectsOutliveAClear) {
  SceneObject& music = world.create("MusicControler");
  world.setSurviving(music, true);
  world.create("Level");
  world.destroyAllExceptSurviving();
  world.flushDestroyed();
  ASSERT_EQ(world.roots().size(), 1u);
  EXPECT_EQ(world.roots()[0], &music);
}

class TimerTest : public WorldTest {
 protected:
  // Time has to move first, since runDue compares the timers with the current time.
  void step(double seconds) {
    time.beginFrame(seconds);
    timers.runDue();
  }
};

TEST_F(TimerTest, GameTimeStandsStillAtTimeScaleZeroWhileRealTimeRuns) {
  SceneObject& owner = world.create("Owner");
  std::vector<std::string> fired;
  timers.schedule(owner.ref(), TimeKind::Game, 0.45, [&] { fired.push_back("game"); });
  timers.schedule(owner.ref(), TimeKind::Real, 0.45, [&] { fired.push_back("real"); });
  time.setTimeScale(0.0f);
  // Sixty steps make one real second, well past 0.45 s, while game time does not move at all.
  for (int i = 0; i < 60; ++i) step(1.0 / 60.0);
  EXPECT_EQ(fired, (std::vector<std::string>{"real"}));
  time.setTimeScale(1.0f);
  for (int i = 0; i < 26; ++i) step(1.0 / 60.0);
  EXPECT_EQ(fired.size(), 1u) << "0.43 s of game time is not yet 0.45 s";
  // Two more steps bring game time to 28/60, about 0.467 s, which passes the mark.
  for (int i = 0; i < 2; ++i) step(1.0 / 60.0);
  EXPECT_EQ(fired, (std::vector<std::string>{"real", "game"}));
}

TEST_F(TimerTest, DroppedWhenOwnerIsDestroyed) {
  SceneObject& owner = world.create("Owner");
  int fired = 0;
  timers.schedule(owner.ref(), TimeKind::Real, 0.1, [&] { ++fired; });
  // The world is not flushed here: the timer is dropped because its owner's reference already
  // reads as gone.
  world.destroy(owner);
  step(0.2);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(timers.pending(), 0u);
}

TEST_F(TimerTest, NextFrameAndEndOfFrameKinds) {
  SceneObject& owner = world.create("Owner");
  std::vector<std::string> fired;
  // A frame is already under way when both are scheduled, so the runDue below still belongs to
  // that frame and must run neither.
  step(0.01);
  timers.schedule(owner.ref(), TimeKind::NextFrame, 0, [&] { fired.push_back("next"); });
  timers.schedule(owner.ref(), TimeKind::EndOfFrame, 0, [&] { fired.push_back("end"); });
  timers.runDue();
  EXPECT_TRUE(fired.empty()) << "a next-frame step waits for the next frame";
  timers.runEndOfFrame();
  step(0.01);
  // The end-of-frame step comes first although it was scheduled second, because its turn comes
  // before the next frame begins.
  EXPECT_EQ(fired, (std::vector<std::string>{"end", "next"}));
}

TEST(TimeTest, PhysicsStepsFollowGameTimeAndStopAtScaleZero) {
  Time time;
  int steps = 0;
  for (int i = 0; i < 60; ++i) {
    time.beginFrame(1.0 / 60.0);
    steps += time.takePhysicsSteps();
  }
  // Sixty frames of 1/60 s are one second of game time, so a physics step is 0.02 s long; the
  // remainder of each frame must carry over to the next for the sum to come out at 50.
  EXPECT_EQ(steps, 50);
  time.setTimeScale(0.0f);
  time.beginFrame(1.0);
  EXPECT_EQ(time.takePhysicsSteps(), 0);
  time.setTimeScale(1.0f);
  time.beginFrame(10.0);  // a stall is clamped
  // Sixteen steps of 0.02 s cover 0.32 s, so a ten-second frame counts for only about a third of a
  // second instead of 500 steps.
  EXPECT_EQ(time.takePhysicsSteps(), 16);
}

}  // namespace
}  // namespace mz::platform
