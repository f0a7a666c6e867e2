/*
 * Builds keyframe clips, by hand or through the clip factory, and samples their tracks at chosen
 * times. The hand-built clips fix key times, order and values, so the expected samples can be
 * worked out on paper; the factory tests walk the tracks a clip turns out to hold and tell them
 * apart by channel property. A sample is read as a vector for positions and scales and goes
 * through toQuat for rotations. No world or animator takes part: time is just an argument.
 */
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>
#include <limits>
#include <set>
#include <tuple>
#include <vector>

#include "platform/anim/clip_factory.h"
#include "platform/core/transform.h"

namespace mz::platform {
namespace {

Track positionTrack(Interpolation interpolation, std::vector<Key> keys) {
  return Track{{"", AnimProperty::Position, true}, interpolation, std::move(keys)};
}

TEST(ClipTest, SmoothTracksPassThroughTheirKeysAndEaseAtTheEnds) {
  const Clip clip(2.0f, false,
                  {positionTrack(Interpolation::Smooth, {vectorKey(0.0f, {0, 0, 0}), vectorKey(1.0f, {0, 4, 0}),
                                                         vectorKey(2.0f, {0, 0, 0})})});
  const Track& track = clip.tracks()[0];
  EXPECT_FLOAT_EQ(clip.sampleTrack(track, 1.0f).y, 4.0f);
  EXPECT_FLOAT_EQ(clip.sampleTrack(track, 2.0f).y, 0.0f);
  // Easing out of the first key: the first tenth covers much less than a tenth of the way.
  EXPECT_LT(clip.sampleTrack(track, 0.1f).y, 0.4f * 0.5f);
  // Strictly above zero, so easing may slow the start but not hold it still.
  EXPECT_GT(clip.sampleTrack(track, 0.1f).y, 0.0f);
}

TEST(ClipTest, LinearTracksInterpolateStraightAndHoldOutsideTheirKeys) {
  const Clip clip(3.0f, false,
                  {positionTrack(Interpolation::Linear, {vectorKey(1.0f, {2, 0, 0}), vectorKey(2.0f, {4, 0, 0})})});
  const Track& track = clip.tracks()[0];
  struct Case {
    float time;
    float x;
  };
  // At 0 s, before the first key, the value holds at 2; at 1.25 s it is 2 + 0.25 * 2 = 2.5; at 2.5
  // s, past the last key but still inside the 3 s clip, it holds at 4.
  for (const Case c : {Case{0.0f, 2.0f}, Case{1.25f, 2.5f}, Case{1.5f, 3.0f}, Case{2.5f, 4.0f}}) {
    EXPECT_FLOAT_EQ(clip.sampleTrack(track, c.time).x, c.x) << c.time;
  }
}

TEST(ClipTest, RotationsBlendTheShortWay) {
  // The minus negates all four quaternion components, which leaves the rotation itself unchanged.
  // Headings 170 and -170 degrees lie 20 degrees apart across 180, so half-way faces 180 degrees
  // and forward (0, 0, 1) turns to z = -1.
  const Clip clip(1.0f, false,
                  {Track{{"", AnimProperty::Rotation, false},
                         Interpolation::Linear,
                         {rotationKey(0.0f, yawDegrees(170.0f)), rotationKey(1.0f, -yawDegrees(-170.0f))}}});
  const glm::quat mid = toQuat(clip.sampleTrack(clip.tracks()[0], 0.5f));
  const glm::vec3 facing = mid * glm::vec3(0, 0, 1);
  EXPECT_NEAR(facing.z, -1.0f, 1e-3);  // through 180 degrees, not back through 0
  // Mixing two unit quaternions component by component gives one shorter than 1, so a blend has to
  // end normalised.
  EXPECT_NEAR(glm::length(toVec4(mid)), 1.0f, 1e-5);
}

TEST(ClipTest, BadKeysAreDroppedSortedAndClamped) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Clip clip(1.0f, false,
                  {positionTrack(Interpolation::Linear, {vectorKey(5.0f, {1, 0, 0}), vectorKey(0.0f, {0, 0, 0}),
                                                         vectorKey(0.5f, {nan, 0, 0})}),
                   positionTrack(Interpolation::Linear, {})});
  // The track without keys is gone, which leaves one; the assert also guards the index below.
  ASSERT_EQ(clip.tracks().size(), 1u);
  // The key at 5 s is pulled back to the clip's end at 1 s, so x runs from 0 to 1 over one second
  // and is 0.5 half-way. Left at 5 s it would give 0.1, and a kept NaN key would fail the
  // comparison.
  EXPECT_FLOAT_EQ(clip.sampleTrack(clip.tracks()[0], 0.5f).x, 0.5f);
  const Clip degenerate(-1.0f, true, {});
  EXPECT_GT(degenerate.seconds(), 0.0f);
}

TEST(ClipTest, LoopingRootMotionAddsWholeCycles) {
  const Clip clip(1.0f, true,
                  {positionTrack(Interpolation::Linear, {vectorKey(0.0f, {0, 0, 0}), vectorKey(1.0f, {0, 0, 3})})});
  const AnimParams params;
  // Each one-second cycle travels 3 units. The positions within the cycles alone give 0.75 - 1.5 =
  // -0.75; the two cycle ends crossed between 0.5 and 2.25 add 6, which makes 5.25.
  EXPECT_NEAR(clip.rootDelta(0.5, 2.25, 1.75f, params).z, 5.25f, 1e-4);
  EXPECT_NEAR(clip.rootDelta(0.2, 0.4, 0.2f, params).z, 0.6f, 1e-4);
}

TEST(ClipFactoryTest, PanelClipsFinishInsideTheirWaits) {
  EXPECT_LE(panelEntryClip()->seconds(), 0.45f);
  EXPECT_LE(panelExitClip()->seconds(), 0.35f);
  const auto pop = scalePopClip();
  const Track* scale = nullptr;
  for (const Track& t : pop->tracks()) {
    if (t.channel.property == AnimProperty::Scale) scale = &t;
  }
  // Stops here if the clip has no scale track, before the pointer is dereferenced.
  ASSERT_NE(scale, nullptr);
  EXPECT_FLOAT_EQ(pop->sampleTrack(*scale, 0.0f).x, 0.0f);
  // Past full size at 60% of the clip, then exactly 1 at its end: the overshoot is what makes it a
  // pop.
  EXPECT_GT(pop->sampleTrack(*scale, 0.6f * pop->seconds()).x, 1.0f);
  EXPECT_FLOAT_EQ(pop->sampleTrack(*scale, pop->seconds()).x, 1.0f);
}

TEST(ClipFactoryTest, CameraFlightsReachEveryPoseAtItsTime) {
  const CameraPose poses[] = {{0.0f, {0, 10, -20}, yawDegrees(0.0f)},
                              {1.5f, {5, 6, -10}, yawDegrees(30.0f)},
                              {3.0f, {0, 3, 0}, eulerDegrees(20.0f, 90.0f, 0.0f)}};
  const auto flight = cameraFlightClip(poses);
  EXPECT_FLOAT_EQ(flight->seconds(), 3.0f);
  EXPECT_FALSE(flight->loops());
  for (const CameraPose& pose : poses) {
    for (const Track& t : flight->tracks()) {
      const glm::vec4 value = flight->sampleTrack(t, pose.time);
      if (t.channel.property == AnimProperty::Position) {
        EXPECT_NEAR(glm::distance(glm::vec3(value), pose.position), 0.0f, 1e-4);
      } else {
        // Tracks other than position are read as rotations here. A quaternion and its negative are
        // the same rotation, so the dot product may be 1 or -1 and its absolute value is compared.
        EXPECT_NEAR(std::abs(glm::dot(toQuat(value), pose.rotation)), 1.0f, 1e-5);
      }
    }
  }
}

TEST(ClipFactoryTest, HoverLoopsJoinSeamlessly) {
  for (int level = 1; level <= 25; ++level) {
    const auto hover = hoverClip(arrowHoverStyle(level));
    ASSERT_TRUE(hover->loops());
    for (const Track& t : hover->tracks()) {
      const glm::vec4 start = hover->sampleTrack(t, 0.0f);
      const glm::vec4 end = hover->sampleTrack(t, hover->seconds());
      const glm::vec4 justBefore = hover->sampleTrack(t, hover->seconds() - 0.01f);
      const glm::vec4 justAfter = hover->sampleTrack(t, 0.01f);
      if (t.channel.property == AnimProperty::Rotation) {
        EXPECT_NEAR(std::abs(glm::dot(toQuat(start), toQuat(end))), 1.0f, 1e-5) << level;
        // Turning at the same rate on both sides of the join.
        const float before = glm::angle(toQuat(justBefore) * glm::inverse(toQuat(end)));
        const float after = glm::angle(toQuat(justAfter) * glm::inverse(toQuat(start)));
        // The angle comes out between 0 and two pi, and a tiny turn held by a quaternion of the
        // opposite sign reads as nearly a full circle. Taking the smaller way round turns 6.27
        // into about 0.013.
        EXPECT_NEAR(std::min(before, glm::two_pi<float>() - before), std::min(after, glm::two_pi<float>() - after),
                    0.01f)
            << level;
      } else {
        EXPECT_NEAR(glm::distance(start, end), 0.0f, 1e-5) << level;
        // Both distances cover 0.01 s, so comparing them compares the speeds just before and just
        // after the join.
        EXPECT_NEAR(glm::distance(justBefore, end), glm::distance(justAfter, start), 0.01f) << level;
      }
    }
  }
}

TEST(ClipFactoryTest, EveryLevelsArrowMovesDifferently) {
  std::set<std::tuple<float, float, float, float, float>> seen;
  for (int level = 1; level <= 25; ++level) {
    const HoverStyle s = arrowHoverStyle(level);
    EXPECT_GT(s.period, 0.5f);
    EXPECT_GT(s.lift, 0.0f);
    seen.insert({s.period, s.lift, s.spinDegrees, s.tiltDegrees, s.sway.x});
  }
  // Equal tuples collapse into one entry, so 25 entries mean that no two levels agree on all five
  // values; they may still share some of them.
  EXPECT_EQ(seen.size(), 25u);
}

}  // namespace
}  // namespace mz::platform
