// Culling volumes and the left-handed camera matrices.
#include "platform/render/render_math.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace mz::platform {
namespace {

glm::vec3 toNdc(const glm::mat4& m, glm::vec3 p) {
  const glm::vec4 clip = m * glm::vec4(p, 1.0f);
  return glm::vec3(clip) / clip.w;
}

TEST(CameraMatrices, LookingAlongZPutsPlusXOnTheRight) {
  const glm::mat4 view = viewMatrix({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
  for (const glm::mat4& projection :
       {perspectiveMatrix(60, 16.0f / 9.0f, 0.1f, 100), orthographicMatrix(5, 1, 0.1f, 100)}) {
    const glm::mat4 m = projection * view;
    const glm::vec3 right = toNdc(m, {1, 0, 5}), up = toNdc(m, {0, 1, 5});
    EXPECT_GT(right.x, 0.0f);
    EXPECT_NEAR(right.y, 0.0f, 1e-5f);
    EXPECT_GT(up.y, 0.0f);
    // Nearer points have smaller depth.
    EXPECT_LT(toNdc(m, {0, 0, 2}).z, toNdc(m, {0, 0, 50}).z);
  }
}

struct CullCase {
  const char* name;
  glm::vec3 center;
  float radius;
  bool visible;
};

class FrustumCulling : public ::testing::TestWithParam<CullCase> {};

TEST_P(FrustumCulling, KeepsWhatTheCameraSees) {
  const glm::mat4 m = perspectiveMatrix(60, 1.0f, 0.5f, 100) * viewMatrix({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
  const Frustum frustum(m);
  const CullCase& c = GetParam();
  EXPECT_EQ(frustum.intersects(Sphere{c.center, c.radius}), c.visible);
  Aabb box;
  box.add(c.center - glm::vec3(c.radius * 0.5f));
  box.add(c.center + glm::vec3(c.radius * 0.5f));
  EXPECT_EQ(frustum.intersects(box), c.visible);
}

INSTANTIATE_TEST_SUITE_P(Cases, FrustumCulling,
                         ::testing::Values(CullCase{"ahead", {0, 0, 10}, 1, true},
                                           CullCase{"behind", {0, 0, -10}, 1, false},
                                           CullCase{"farLeft", {-40, 0, 10}, 1, false},
                                           CullCase{"straddlingTheEdge", {-6.2f, 0, 10}, 1.5f, true},
                                           CullCase{"beyondFar", {0, 0, 130}, 2, false},
                                           CullCase{"aroundTheEye", {0, 0, 0}, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A camera at the origin looking along +z with a 90° square view, so that a point at depth z and
// height y lies at y / z on the screen.
struct ScreenBoundsCase {
  const char* name;
  glm::vec3 low, high;            // the box
  glm::vec2 shownLow, shownHigh;  // on the screen; equal: nothing shown
};

class ScreenBounds : public ::testing::TestWithParam<ScreenBoundsCase> {};

TEST_P(ScreenBounds, CoversWhatTheBoxCoversOnTheScreen) {
  const glm::mat4 m = perspectiveMatrix(90, 1.0f, 0.5f, 100) * viewMatrix({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
  const ScreenBoundsCase& c = GetParam();
  Aabb box;
  box.add(c.low);
  box.add(c.high);
  const NdcRect shown = screenBounds(box, m);
  if (c.shownLow == c.shownHigh) {
    EXPECT_TRUE(shown.empty());
    return;
  }
  ASSERT_FALSE(shown.empty());
  EXPECT_NEAR(shown.min.x, c.shownLow.x, 1e-4f);
  EXPECT_NEAR(shown.min.y, c.shownLow.y, 1e-4f);
  EXPECT_NEAR(shown.max.x, c.shownHigh.x, 1e-4f);
  EXPECT_NEAR(shown.max.y, c.shownHigh.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenBounds,
    ::testing::Values(ScreenBoundsCase{"inFront", {-1, -1, 5}, {1, 1, 5}, {-0.2f, -0.2f}, {0.2f, 0.2f}},
                      ScreenBoundsCase{"tilted", {-1, -1, 4}, {1, 1, 5}, {-0.25f, -0.25f}, {0.25f, 0.25f}},
                      ScreenBoundsCase{"partlyOffTheRight", {4, 1, 5}, {8, 2, 5}, {0.8f, 0.2f}, {1, 0.4f}},
                      ScreenBoundsCase{"offTheLeft", {-20, -1, 5}, {-10, 1, 5}, {0, 0}, {0, 0}},
                      ScreenBoundsCase{"behindTheCamera", {-1, -1, -5}, {1, 1, -5}, {0, 0}, {0, 0}},
                      // A wall running past the eye: cut at the near plane (0.5 m), where it reaches
                      // the screen's edges, not projected from the corners behind the eye.
                      ScreenBoundsCase{"pastTheEye", {1, -1, -5}, {2, 1, 5}, {0.2f, -1}, {1, 1}},
                      ScreenBoundsCase{"aroundTheEye", {-1, -1, -1}, {1, 1, 1}, {-1, -1}, {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// An eye 10 m above ground covered from -50.5 to 50.5 in x and z, a 90° view of 100 × 100 pixels:
// the ray through ndc height y on a level view meets the ground 10 / -y ahead.
struct SkyAreaCase {
  const char* name;
  glm::vec3 eye, forward, up;
  float farClip;
  bool covered;
  glm::ivec4 area;  // where the sky is drawn
};

class SkyArea : public ::testing::TestWithParam<SkyAreaCase> {};

TEST_P(SkyArea, LeavesOutTheRowsWhereEveryRayMeetsTheCoveredGround) {
  const SkyAreaCase& c = GetParam();
  const glm::mat4 m = perspectiveMatrix(90, 1.0f, 0.5f, c.farClip) * viewMatrix(c.eye, c.forward, c.up);
  GroundCover ground;
  if (c.covered) ground = {0.0f, {-50.5f, -50.5f}, {50.5f, 50.5f}};
  EXPECT_EQ(skyArea(m, c.eye, {0, 0, 100, 100}, ground), c.area);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SkyArea,
    ::testing::Values(SkyAreaCase{"straightDown", {0, 10, 0}, {0, -1, 0}, {0, 0, 1}, 100, true, {0, 0, 0, 0}},
                      // The corners of row 40 (y = -0.2) meet the ground 50 m ahead and aside; row 48 misses it.
                      SkyAreaCase{"level", {0, 10, 0}, {0, 0, 1}, {0, 1, 0}, 100, true, {0, 40, 100, 60}},
                      SkyAreaCase{"levelUncovered", {0, 10, 0}, {0, 0, 1}, {0, 1, 0}, 100, false, {0, 0, 100, 100}},
                      // Looking down near the cover's far edge: the top rows see past it (z = 45 + 10 y).
                      SkyAreaCase{"downNearTheEdge", {0, 10, 45}, {0, -1, 0}, {0, 0, 1}, 100, true, {0, 72, 100, 28}},
                      // Ground beyond the far plane is not drawn, so it covers nothing.
                      SkyAreaCase{
                          "groundPastTheFarPlane", {0, 10, 0}, {0, -1, 0}, {0, 0, 1}, 5, true, {0, 0, 100, 100}},
                      SkyAreaCase{"eyeUnderTheGround", {0, -1, 0}, {0, -1, 0}, {0, 0, 1}, 100, true, {0, 0, 100, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Aabb, TransformedBoxHoldsTheTurnedCorners) {
  Aabb box;
  box.add({-1, -1, -1});
  box.add({1, 1, 1});
  const glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(5, 0, 0)) *
                      glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), glm::vec3(0, 1, 0)) *
                      glm::scale(glm::mat4(1.0f), glm::vec3(2, 1, 1));
  const Aabb out = box.transformed(m);
  for (float x : {-1.0f, 1.0f}) {
    for (float z : {-1.0f, 1.0f}) {
      const glm::vec3 p = glm::vec3(m * glm::vec4(x, 1, z, 1));
      for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(p[axis], out.min[axis] - 1e-4f);
        EXPECT_LE(p[axis], out.max[axis] + 1e-4f);
      }
    }
  }
  EXPECT_NEAR(out.extent().x, 3.0f * std::sqrt(2.0f), 1e-4f);
  EXPECT_TRUE(Aabb().transformed(m).empty());
}

}  // namespace
}  // namespace mz::platform
