/*
 * Casts rays and spheres through a small fixed scene and checks what is hit, how far away and with
 * what surface. A table feeds one parameterised test with hits, misses and senseless arguments,
 * which must come back as a miss. The tests after it cover an ignored object, the hit's point and
 * normal, and a probe for the ground. No test here calls steps(), so casts have to find bodies
 * that have not been simulated yet.
 */
#include <cmath>
#include <limits>

#include "physics_fixture.h"

namespace mz::platform {
namespace {

// A unit box at z = 5, a 0.2-thick ceiling at y = 3 and a trigger volume in front of the box.
class CastsTest : public PhysicsTest {
 protected:
  CastsTest() {
    target = &staticBox("Target", {0.0f, 0.0f, 5.0f}, glm::vec3(1.0f));
    // The underside is at 3.1 - 0.1 = 3. At z = -20 the ceiling is out of reach of the casts aimed
    // at the box.
    ceiling = &staticBox("Ceiling", {0.0f, 3.1f, -20.0f}, {4.0f, 0.2f, 4.0f});
    SceneObject& volume = staticBox("Volume", {0.0f, 0.0f, 2.0f}, glm::vec3(1.0f));
    volume.getComponent<BoxCollider>()->setTrigger(true);
  }
  SceneObject* target = nullptr;
  SceneObject* ceiling = nullptr;
};

struct CastCase {
  const char* name;
  glm::vec3 origin;
  glm::vec3 direction;
  float maxDistance;
  float radius;  // a sphere of this radius, or 0 for a ray
  // This flag picks the cast, not the radius, so a radius of -1 still reaches sphereCast.
  bool sphere;
  float expectedDistance;  // < 0: a miss
  const char* expectedObject;
};

class CastTableTest : public CastsTest, public ::testing::WithParamInterface<CastCase> {};

TEST_P(CastTableTest, HitsAndMisses) {
  const CastCase c = GetParam();
  const auto hit = c.sphere ? physics.sphereCast(c.origin, c.radius, c.direction, c.maxDistance)
                            : physics.raycast(c.origin, c.direction, c.maxDistance);
  // A miss ends the test here, before the lines that read the hit.
  if (c.expectedDistance < 0.0f) {
    EXPECT_FALSE(hit) << (hit && hit->object ? hit->object->name() : "");
    return;
  }
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, c.expectedDistance, 2e-3f);
  ASSERT_NE(hit->object, nullptr);
  EXPECT_EQ(hit->object->name(), c.expectedObject);
}

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Casts, CastTableTest,
    ::testing::Values(
        CastCase{"ray through the trigger to the box", {0, 0, 0}, {0, 0, 1}, 10, 0, false, 4.5f, "Target"},
        CastCase{"unnormalised direction", {0, 0, 0}, {0, 0, 7}, 10, 0, false, 4.5f, "Target"},
        CastCase{"ray too short", {0, 0, 0}, {0, 0, 1}, 4.4f, 0, false, -1, ""},
        CastCase{"ray beside the box", {0.6f, 0, 0}, {0, 0, 1}, 10, 0, false, -1, ""},
        CastCase{"ray the other way", {0, 0, 0}, {0, 0, -1}, 10, 0, false, -1, ""},
        CastCase{"ray without end", {0, 0, 0}, {0, 0, 1}, kInf, 0, false, 4.5f, "Target"},
        CastCase{"sphere", {0, 0, 0}, {0, 0, 1}, 10, 0.5f, true, 4.0f, "Target"},
        // Bullet rounds box edges by its 0.04 margin: 4.12 rather than 4.1.
        CastCase{"sphere grazing the edge", {0.8f, 0, 0}, {0, 0, 1}, 10, 0.5f, true, 4.12f, "Target"},
        CastCase{"sphere too far beside", {1.1f, 0, 0}, {0, 0, 1}, 10, 0.5f, true, -1, ""},
        CastCase{"sphere up into the ceiling", {0, 1, -20}, {0, 1, 0}, 5, 0.5f, true, 1.5f, "Ceiling"},
        CastCase{"sphere touching the ceiling, moving away", {0, 2.5f, -20}, {0, -1, 0}, 2, 0.5f, true, -1, ""},
        CastCase{"zero direction", {0, 0, 0}, {0, 0, 0}, 10, 0, false, -1, ""},
        CastCase{"not a number", {kNan, 0, 0}, {0, 0, 1}, 10, 0, false, -1, ""},
        CastCase{"negative length", {0, 0, 0}, {0, 0, 1}, -3, 0, false, -1, ""},
        CastCase{"negative radius", {0, 0, 0}, {0, 0, 1}, 10, -1, true, -1, ""}),
    [](const auto& info) {
      std::string name = info.param.name;
      // GoogleTest wants letters, digits and underscores in these names, and they must still
      // differ after the replacement. The cast to unsigned char is needed because isalnum is
      // undefined for negative values.
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

TEST_F(CastsTest, AnIgnoredObjectIsSeenThrough) {
  // The feet are at -0.9 so that the capsule's body crosses the ray at y = 0, in front of both the
  // trigger and the box.
  SceneObject& object = character({0.0f, -0.9f, 1.0f});
  EXPECT_EQ(physics.raycast({0, 0, 0}, {0, 0, 1}, 10)->object, &object);
  EXPECT_EQ(physics.raycast({0, 0, 0}, {0, 0, 1}, 10, &object)->object, target);
  EXPECT_EQ(physics.sphereCast({0, 0, 0}, 0.2f, {0, 0, 1}, 10, &object)->object, target);
}

TEST_F(CastsTest, TheHitDescribesTheSurface) {
  const auto hit = physics.raycast({0.2f, 0.3f, 0.0f}, {0, 0, 1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.x, 0.2f, 1e-4f);
  EXPECT_NEAR(hit->point.y, 0.3f, 1e-4f);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
  // The normal points out of the face that was hit, back towards the start of the ray.
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
}

TEST_F(CastsTest, TheGroundProbeStartsInsideTheCharacterAndFindsTheFloor) {
  floor();
  SceneObject& object = character({3.0f, 0.0f, 3.0f});
  // From the feet raised by 0.1, straight down, 0.2 long; the character's own capsule is skipped.
  const auto hit = physics.raycast(object.worldPosition() + glm::vec3(0, 0.1f, 0), {0, -1, 0}, 0.2f, &object);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Floor");
  // The probe starts 0.1 above the floor's top, so its length of 0.2 leaves 0.1 of reach below the
  // feet.
  EXPECT_NEAR(hit->distance, 0.1f, 1e-4f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace mz::platform
