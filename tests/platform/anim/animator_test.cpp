/*
 * Drives an Animator through the animation system with hand-fed frames and checks what reaches the
 * object: opacity, position, scale and root motion. The fixture supplies one animated panel, and
 * the tests add states, play one and then advance time by run or by single updates. Playing a
 * state does not by itself write to the object in these tests; an update does, which is why some
 * of them send one of zero length before reading it. Small clips with linear keys make the
 * expected values easy to work out by hand.
 */
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>
#include <string>
#include <vector>

#include "anim_fixture.h"
#include "platform/anim/clip_factory.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace mz::platform {
namespace {

// Opacity rises linearly from 0 to 1, so during a single pass it equals the normalised time, and
// either one shows how far playback has come.
std::shared_ptr<const Clip> fadeClip(float seconds, bool loop) {
  return std::make_shared<const Clip>(seconds, loop,
                                      std::vector<Track>{{{"", AnimProperty::Opacity, false},
                                                          Interpolation::Linear,
                                                          {opacityKey(0.0f, 0.0f), opacityKey(seconds, 1.0f)}}});
}

// Walks its own object 2 units along its forward over one second.
std::shared_ptr<const Clip> stepClip() {
  return std::make_shared<const Clip>(
      1.0f, false,
      std::vector<Track>{{{"", AnimProperty::Position, true},
                          Interpolation::Linear,
                          {vectorKey(0.0f, glm::vec3(0.0f)), vectorKey(1.0f, glm::vec3(0.0f, 0.0f, 2.0f))}}});
}

// Sums what it receives. The call count is kept apart from the sums because a call with a zero
// delta would leave the total unchanged.
struct RootMotionProbe : ComponentOf<RootMotionProbe> {
  static constexpr std::string_view kTypeName = "RootMotionProbe";
  void onRootMotion(const glm::vec3& delta, const glm::quat&, float elapsed) override {
    total += delta;
    time += elapsed;
    ++calls;
  }
  glm::vec3 total{0.0f};
  float time = 0.0f;
  int calls = 0;
};

// Hides its object when root motion arrives.
struct Hider : ComponentOf<Hider> {
  static constexpr std::string_view kTypeName = "Hider";
  void onRootMotion(const glm::vec3&, const glm::quat&, float) override { object().setActive(false); }
};

class AnimatorTest : public AnimFixture {
 protected:
  // The base constructor has already attached the system to the world when these members are
  // initialised. The panel must stay declared before the animator, which is added to it.
  SceneObject& panel = world.create("Panel");
  Animator& animator = panel.addComponent<Animator>();
};

TEST_F(AnimatorTest, NormalisedTimeEndsAtOneForOneShotsAndWrapsForLoops) {
  animator.addState("Entry_PausePannelAnim", fadeClip(0.45f, false));
  animator.addState("Spin", fadeClip(1.0f, true));
  struct Case {
    const char* state;
    float seconds;
    float normalised;
  };
  // The one-shot stays at 1 when run for twice its length, while the loop keeps the fraction: 2.75
  // s of a 1 s clip gives 0.75. Playing the same state again restarts it; otherwise the 1.25 s
  // case would continue from 0.5 and end at 0.75 instead of 0.25.
  const Case cases[] = {{"Entry_PausePannelAnim", 0.225f, 0.5f},
                        {"Entry_PausePannelAnim", 0.45f, 1.0f},
                        {"Entry_PausePannelAnim", 0.9f, 1.0f},
                        {"Spin", 0.5f, 0.5f},
                        {"Spin", 1.25f, 0.25f},
                        {"Spin", 2.75f, 0.75f}};
  for (const Case& c : cases) {
    animator.play(c.state);
    run(c.seconds, 0.005f);
    EXPECT_TRUE(animator.isInState(c.state));
    EXPECT_EQ(animator.currentStateName(), c.state);
    EXPECT_NEAR(animator.normalisedTime(), c.normalised, 2e-3) << c.state << " after " << c.seconds << " s";
  }
}

TEST_F(AnimatorTest, UnknownStateIsLoggedOnceAndChangesNothing) {
  int reports = 0;
  // The sink holds a reference to the local counter, so it has to be removed before the test
  // returns.
  const int sink = addLogSink([&](LogLevel, std::string_view line) {
    if (line.find("Exit_Missing") != std::string_view::npos) ++reports;
  });
  animator.addState("Entry", fadeClip(1.0f, false));
  animator.play("Entry");
  run(0.5f, 0.05f);
  animator.play("Exit_Missing");
  animator.play("Exit_Missing");
  removeLogSink(sink);
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(animator.isInState("Entry"));
  EXPECT_NEAR(animator.normalisedTime(), 0.5f, 1e-4);
  EXPECT_FALSE(animator.isInState("Exit_Missing"));
}

TEST_F(AnimatorTest, DampedFloatEasesLikeACriticallyDampedSpring) {
  // From rest at 1 towards 0 with 0.1 s damping the exact curve is (1 + 20 t) e^(-20 t).
  animator.setFloat("Forward", 1.0f);
  struct Row {
    float time;
    float expected;
  };
  // The 20 in the curve is 2 / 0.1 s. At 0.1 s it gives (1 + 2) * e^-2 = 0.406.
  const Row rows[] = {{0.02f, 0.938f}, {0.06f, 0.663f}, {0.1f, 0.406f}, {0.2f, 0.092f}, {0.5f, 0.0005f}};
  float t = 0.0f;
  float previous = 1.0f;
  for (const Row& row : rows) {
    // The small margin absorbs rounding in the summed t, which could otherwise add one step too
    // many before a row is compared.
    while (t < row.time - 1e-4f) {
      animator.setFloat("Forward", 0.0f, 0.1f, 0.02f);
      const float value = animator.getFloat("Forward");
      EXPECT_LE(value, previous);  // no overshoot past the target
      EXPECT_GE(value, 0.0f);
      previous = value;
      t += 0.02f;
    }
    EXPECT_NEAR(animator.getFloat("Forward"), row.expected, 0.02f) << "at " << row.time << " s";
  }
  // The row tolerance of 0.02 would still accept 0.0205 at 0.5 s, so the settled value gets a
  // tighter bound.
  EXPECT_LT(animator.getFloat("Forward"), 0.01f);
}

TEST_F(AnimatorTest, DampingDoesNotDependOnTheStepLength) {
  auto eased = [&](float step) {
    // All runs share one parameter, so the undamped call puts it back to 0 first. Each run then
    // covers 0.2 s, in 40 steps of 0.005 s or 4 of 0.05 s.
    animator.setFloat("Turn", 0.0f);
    const int steps = static_cast<int>(0.2f / step + 0.5f);
    for (int i = 0; i < steps; ++i) animator.setFloat("Turn", 1.0f, 0.1f, step);
    return animator.getFloat("Turn");
  };
  for (const float step : {0.005f, 1.0f / 60.0f, 0.02f, 0.05f}) {
    EXPECT_NEAR(eased(step), 1.0f - 0.092f, 0.02f) << "steps of " << step << " s";
  }
}

TEST_F(AnimatorTest, RealTimeControllersRunWhileGameTimeStandsStill) {
  SceneObject& other = world.create("CameraRig");
  // This animator keeps its default update mode and serves as the control: the paused frames carry
  // zero game time, so it must stay at 0 while the panel reaches 0.2 / 0.4 = 0.5.
  Animator& gameTimed = other.addComponent<Animator>();
  gameTimed.addState("Fly", fadeClip(0.4f, false));
  gameTimed.play("Fly");
  animator.addState("Entry", fadeClip(0.4f, false));
  animator.setUpdateMode(AnimatorUpdateMode::RealTime);
  animator.play("Entry");
  run(0.2f, 0.02f, /*paused=*/true);
  EXPECT_NEAR(animator.normalisedTime(), 0.5f, 1e-3);
  EXPECT_NEAR(panel.opacity(), 0.5f, 1e-3);
  EXPECT_FLOAT_EQ(gameTimed.normalisedTime(), 0.0f);
}

TEST_F(AnimatorTest, PlaybackSpeedScalesTheAdvance) {
  animator.addState("Entry", fadeClip(1.0f, false));
  animator.play("Entry");
  animator.setSpeed(2.0f);
  run(0.25f, 0.05f);
  EXPECT_NEAR(animator.normalisedTime(), 0.5f, 1e-4);
  animator.setSpeed(0.0f);
  run(0.25f, 0.05f);
  EXPECT_NEAR(animator.normalisedTime(), 0.5f, 1e-4);
}

TEST_F(AnimatorTest, RootMotionGoesToTheComponentsInsteadOfTheObject) {
  panel.setLocalRotation(yawDegrees(90.0f));  // local +z is world +x
  auto& probe = panel.addComponent<RootMotionProbe>();
  animator.addState("Step", stepClip());
  animator.play("Step");
  animator.setApplyRootMotion(true);
  // Half a second of the clip is 1 unit along local +z, which the panel's rotation turns into
  // world +x before the probe receives it.
  run(0.5f, 0.05f);
  EXPECT_NEAR(probe.total.x, 1.0f, 1e-3);
  EXPECT_NEAR(probe.total.z, 0.0f, 1e-3);
  EXPECT_NEAR(probe.time, 0.5f, 1e-4);
  EXPECT_EQ(panel.localPosition(), glm::vec3(0.0f));

  animator.setApplyRootMotion(false);
  const int calls = probe.calls;
  run(0.25f, 0.05f);
  EXPECT_EQ(probe.calls, calls);
  // The clip now stands at 0.75 s, so the object is placed at 2 * 0.75 = 1.5, not just moved by
  // the last quarter second's 0.5. The value is local, so the panel's rotation does not turn it.
  EXPECT_NEAR(panel.localPosition().z, 1.5f, 1e-3);  // without root motion the clip moves the object
}

TEST_F(AnimatorTest, PanelClipsFadeAndSlideAroundTheRestPlace) {
  panel.setLocalPosition({100.0f, 50.0f, 0.0f});
  animator.addState("Entry_StartPannelAnim", panelEntryClip());
  animator.addState("Exit_StartPannelAnim", panelExitClip());
  animator.play("Entry_StartPannelAnim");
  // A zero-length update applies the clip's first frame without advancing it: 40 units below the
  // resting height of 50.
  system.update(0.0f, 0.0f);
  EXPECT_FLOAT_EQ(panel.opacity(), 0.0f);
  EXPECT_NEAR(panel.localPosition().y, 10.0f, 1e-4);
  EXPECT_LT(panel.localScale().x, 1.0f);
  run(0.45f);
  EXPECT_FLOAT_EQ(panel.opacity(), 1.0f);
  EXPECT_NEAR(glm::distance(panel.localPosition(), glm::vec3(100.0f, 50.0f, 0.0f)), 0.0f, 1e-4);
  EXPECT_NEAR(panel.localScale().x, 1.0f, 1e-5);

  animator.play("Exit_StartPannelAnim");
  run(0.35f);
  EXPECT_FLOAT_EQ(panel.opacity(), 0.0f);
  EXPECT_NEAR(panel.localPosition().y, 10.0f, 1e-4);
}

TEST_F(AnimatorTest, DefaultStateReplaysEachTimeThePanelIsShown) {
  animator.addState("Entry_SettingsPannelAnim", panelEntryClip());
  animator.setDefaultState("Entry_SettingsPannelAnim");
  panel.setActive(false);
  panel.setActive(true);
  run(0.5f);
  EXPECT_FLOAT_EQ(animator.normalisedTime(), 1.0f);
  panel.setActive(false);
  EXPECT_EQ(system.animatorCount(), 0u);  // hidden animators are not visited
  panel.setActive(true);
  EXPECT_EQ(system.animatorCount(), 1u);
  // The entry had finished at 1, so 0 here shows that becoming active again restarted the default
  // state.
  EXPECT_FLOAT_EQ(animator.normalisedTime(), 0.0f);
  system.update(0.0f, 0.0f);
  EXPECT_FLOAT_EQ(panel.opacity(), 0.0f);
}

TEST_F(AnimatorTest, ACopyAnimatesItsOwnObject) {
  SceneObject& arrow = world.create("Arrow", &panel);
  animator.addState("Hover", hoverClip(arrowHoverStyle(7)));
  animator.play("Hover");
  run(0.1f);  // binds the original to its own objects first
  SceneObject& copy = world.instantiate(panel, {10.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  const glm::vec3 originalBefore = panel.localPosition();
  run(0.3f);
  EXPECT_NE(copy.localPosition(), glm::vec3(10.0f, 0.0f, 0.0f));
  // Had the copy kept the original's rest place, its x would be near 0 instead of 10.
  EXPECT_NEAR(copy.localPosition().x, 10.0f, 0.5f);  // bobbing around the copy's own rest place
  EXPECT_NEAR(panel.localPosition().x, originalBefore.x, 0.5f);
  EXPECT_EQ(arrow.localPosition(), glm::vec3(0.0f));
}

TEST_F(AnimatorTest, BoolTransitionsCrossFadeBetweenStates) {
  animator.addState("Shown", fadeClip(0.2f, false));
  // Both keys are 0, so during the cross-fade only the blend weight changes the opacity.
  auto hidden = std::make_shared<const Clip>(0.2f, false,
                                             std::vector<Track>{{{"", AnimProperty::Opacity, false},
                                                                 Interpolation::Linear,
                                                                 {opacityKey(0.0f, 0.0f), opacityKey(0.2f, 0.0f)}}});
  animator.addState("Hidden", hidden);
  animator.addTransition({"Shown", "Hidden", "Hide", true, 0.1f});
  animator.play("Shown");
  run(0.3f, 0.05f);
  EXPECT_FLOAT_EQ(panel.opacity(), 1.0f);
  animator.setBool("Hide", true);
  system.update(0.05f, 0.05f);
  // The target state counts as current as soon as the blend begins, not when it ends. Shown holds
  // its final 1, so half-way the mix is 0.5 * 1 + 0.5 * 0.
  EXPECT_TRUE(animator.isInState("Hidden"));
  EXPECT_NEAR(panel.opacity(), 0.5f, 1e-4);  // half-way through the 0.1 s blend
  system.update(0.05f, 0.05f);
  EXPECT_FLOAT_EQ(panel.opacity(), 0.0f);
}

TEST_F(AnimatorTest, AReceiverHidingTheObjectDuringAnUpdateIsSafe) {
  SceneObject& other = world.create("Other");
  Animator& second = other.addComponent<Animator>();
  second.addState("Entry", fadeClip(1.0f, false));
  second.play("Entry");
  panel.addComponent<Hider>();
  animator.addState("Step", stepClip());
  animator.play("Step");
  animator.setApplyRootMotion(true);
  // Hider deactivates the panel from inside this update, which takes the panel's animator out of
  // the system while the update is still running. The other animator must advance exactly once: 0
  // would mean it was skipped, 0.2 that it was visited twice.
  system.update(0.1f, 0.1f);
  EXPECT_EQ(system.animatorCount(), 1u);
  EXPECT_NEAR(second.normalisedTime(), 0.1f, 1e-5);
  system.update(0.1f, 0.1f);
  EXPECT_NEAR(second.normalisedTime(), 0.2f, 1e-5);
}

}  // namespace
}  // namespace mz::platform
