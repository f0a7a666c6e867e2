/*
 * Steps a physics world and checks both directions of the link between scene objects and their
 * bodies. Simulated bodies write pose and velocity back, while moves, turns, scaling and component
 * changes made by game code reach the body. Tests build objects, advance time with steps(n) and
 * then read the object or cast a ray to find where its body really is. A step lasts 0.02 s, and
 * the expected numbers rest on that. Several tests cast without a step after a change, so such a
 * change must be visible to queries at once.
 */
#include <glm/gtx/quaternion.hpp>

#include "physics_fixture.h"
#include "platform/core/transform.h"

namespace mz::platform {
namespace {

using BodiesTest = PhysicsTest;

TEST_F(BodiesTest, BoxFallsOntoTheFloorAndRests) {
  floor();
  SceneObject& box = world.create("Box");
  box.setWorldPosition({0.0f, 5.0f, 0.0f});
  box.addComponent<BoxCollider>();
  auto& body = box.addComponent<RigidBody>();

  // Ten steps are 0.2 s, long enough to gain speed but too short to reach the floor from a height
  // of 5.
  steps(10);
  EXPECT_LT(box.worldPosition().y, 5.0f) << "the body writes its pose back to the object";
  EXPECT_LT(body.velocity().y, -1.0f);

  steps(200);
  // The box is one unit high and the floor's top is at 0, so its centre comes to rest at 0.5.
  EXPECT_NEAR(box.worldPosition().y, 0.5f, 0.02f);
  EXPECT_NEAR(glm::length(body.velocity()), 0.0f, 0.01f);
  EXPECT_NEAR(box.worldPosition().x, 0.0f, 1e-3f);
}

TEST_F(BodiesTest, GravityCanBeSwitchedOffAndForcesActForOneStep) {
  SceneObject& object = world.create("Floating");
  object.addComponent<BoxCollider>();
  auto& body = object.addComponent<RigidBody>();
  body.setUseGravity(false);
  body.setMass(2.0f);

  steps(10);
  // Exact equality holds because, with gravity off, nothing acts on the body at all.
  EXPECT_EQ(object.worldPosition(), glm::vec3(0.0f));

  body.addForce({10.0f, 0.0f, 0.0f});  // 10 N on 2 kg for one step: 5 m/s² × 0.02 s
  steps(1);
  EXPECT_NEAR(body.velocity().x, 0.1f, 1e-4f);
  steps(5);
  EXPECT_NEAR(body.velocity().x, 0.1f, 1e-4f) << "the force lasts one step only";
}

TEST_F(BodiesTest, DragSlowsTheBodyExponentially) {
  SceneObject& object = world.create("Sliding");
  object.addComponent<BoxCollider>();
  auto& body = object.addComponent<RigidBody>();
  body.setUseGravity(false);
  body.setDrag(2.0f);
  body.setVelocity({4.0f, 0.0f, 0.0f});
  steps(50);  // one second
  // With a drag of 2 per second, one second leaves 4 × e^-2, about 0.54.
  EXPECT_NEAR(body.velocity().x, 4.0f * std::exp(-2.0f), 0.01f);
}

TEST_F(BodiesTest, VelocitySetBeforeTheBodyExistsIsKept) {
  SceneObject& object = world.create("Thrown");
  object.addComponent<BoxCollider>();
  auto& body = object.addComponent<RigidBody>();
  body.setUseGravity(false);
  // No step has run yet, so the velocity has to be remembered, readable at once, and handed on
  // when the simulation starts. At 3 m/s for 50 × 0.02 s the object then travels 3 m.
  body.setVelocity({0.0f, 0.0f, 3.0f});
  EXPECT_EQ(body.velocity(), glm::vec3(0.0f, 0.0f, 3.0f));
  steps(50);
  EXPECT_NEAR(object.worldPosition().z, 3.0f, 0.01f);
}

// A box dropped with its corner over a ledge topples unless its rotation is frozen.
class FrozenRotationTest : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FrozenRotationTest, OnlyAnUnfrozenBoxTurns) {
  const bool frozen = GetParam();
  staticBox("Ledge", {-1.0f, -0.5f, 0.0f}, {2.0f, 1.0f, 2.0f});  // top at 0, right edge at x = 0
  SceneObject& box = world.create("Box");
  // The box spans x from -0.2 to 0.8, so its centre lies beyond the ledge's edge at 0. It drops
  // half a unit, lands on its corner and tips over if it may turn.
  box.setWorldPosition({0.3f, 1.0f, 0.0f});
  box.addComponent<BoxCollider>();
  box.addComponent<RigidBody>().setFrozenRotation(glm::bvec3(frozen));

  steps(100);
  // The angle of the whole rotation, whatever its axis, so a turn in any direction is seen.
  const float turned = glm::degrees(glm::angle(box.worldRotation()));
  if (frozen) {
    EXPECT_NEAR(turned, 0.0f, 1e-3f);
  } else {
    EXPECT_GT(turned, 10.0f) << "the fixture must make a free box topple";
  }
}

INSTANTIATE_TEST_SUITE_P(Frozen, FrozenRotationTest, ::testing::Bool());

TEST_F(BodiesTest, GameCodeMovesAndTurnsADynamicBody) {
  SceneObject& object = character({0.0f, 0.0f, 0.0f});
  auto& body = *object.getComponent<RigidBody>();
  body.setUseGravity(false);
  body.setVelocity({1.0f, 0.0f, 0.0f});
  // The body now has a pose of its own near x = 0.1. It must not be written over the teleport that
  // follows.
  steps(5);

  object.setWorldPosition({10.0f, 2.0f, -3.0f});  // a portal's teleport
  object.setWorldRotation(yawDegrees(90.0f));     // the character's own turning
  steps(1);
  // The step starts from the new place and adds 1 m/s × 0.02 s, hence 10.02.
  EXPECT_NEAR(object.worldPosition().x, 10.02f, 1e-4f);
  EXPECT_NEAR(object.worldPosition().y, 2.0f, 1e-4f);
  EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4f) << "the velocity survives the move";
  EXPECT_NEAR(glm::degrees(glm::angle(object.worldRotation())), 90.0f, 1e-2f);
}

TEST_F(BodiesTest, StaticAndKinematicBodiesFollowTheirObjects) {
  SceneObject& wall = staticBox("Wall", {0.0f, 0.0f, 5.0f}, glm::vec3(1.0f));
  SceneObject& lift = staticBox("Lift", {5.0f, 0.0f, 5.0f}, glm::vec3(1.0f));
  lift.addComponent<RigidBody>().setKinematic(true);
  // Puts both bodies in the world at z = 5, so the moves below have to shift bodies that already
  // exist.
  steps(1);
  wall.setWorldPosition({0.0f, 0.0f, 8.0f});
  lift.setWorldPosition({5.0f, 0.0f, 8.0f});
  steps(1);
  for (SceneObject* moved : {&wall, &lift}) {
    const glm::vec3 origin(moved->worldPosition().x, 0.0f, 0.0f);
    auto hit = physics.raycast(origin, {0.0f, 0.0f, 1.0f}, 20.0f);
    ASSERT_TRUE(hit) << moved->name();
    EXPECT_EQ(hit->object, moved);
    // The near face of a unit box at z = 8 is at 7.5; a body left behind at z = 5 would give 4.5.
    EXPECT_NEAR(hit->distance, 7.5f, 1e-3f) << moved->name();
  }
  EXPECT_EQ(lift.worldPosition().y, 0.0f) << "gravity does not move a kinematic body";
}

TEST_F(BodiesTest, HalvingTheCapsuleLetsTheCharacterUnderALowBeam) {
  floor();
  staticBox("Beam", {0.0f, 1.6f, 0.0f}, {0.5f, 0.8f, 10.0f});  // underside at 1.2
  SceneObject& object = character({-2.0f, 0.0f, 0.0f});
  auto& capsule = *object.getComponent<CapsuleCollider>();
  auto& body = *object.getComponent<RigidBody>();
  // The sideways speed is set again before every step because contact with the beam would use it
  // up. The vertical speed is passed through so that gravity keeps acting.
  auto walk = [&](int count) {
    for (int i = 0; i < count; ++i) {
      body.setVelocity({2.0f, body.velocity().y, 0.0f});
      steps(1);
    }
  };
  // Unhindered, 100 steps at 2 m/s cover 4 m, from x = -2 to 2. The beam's near side is at x =
  // -0.25, so the character stops short of it.
  walk(100);
  EXPECT_LT(object.worldPosition().x, -0.5f) << "standing, the beam stops it";

  capsule.setHeight(0.9f);
  // Height and centre change together: half of 0.9 is 0.45, which keeps the capsule's bottom at
  // the object's origin and its top at 0.9, under the beam's 1.2.
  capsule.setCenter({0.0f, 0.45f, 0.0f});
  walk(100);
  EXPECT_GT(object.worldPosition().x, 1.0f) << "crouched, it passes";
  EXPECT_NEAR(object.worldPosition().y, 0.0f, 0.05f) << "the object stays on its feet when the shape changes";
}

TEST_F(BodiesTest, DisabledCollidersAndHiddenObjectsLeaveTheWorld) {
  SceneObject& wall = staticBox("Wall", {0.0f, 0.0f, 5.0f}, glm::vec3(1.0f));
  const glm::vec3 forward(0.0f, 0.0f, 1.0f);
  EXPECT_TRUE(physics.raycast({}, forward, 10.0f));

  // No step runs between these changes and the casts, so switching a collider or an object off or
  // on must take effect for queries immediately.
  wall.getComponent<BoxCollider>()->setEnabled(false);
  EXPECT_FALSE(physics.raycast({}, forward, 10.0f));
  wall.getComponent<BoxCollider>()->setEnabled(true);
  wall.setActive(false);
  EXPECT_FALSE(physics.raycast({}, forward, 10.0f));
  wall.setActive(true);
  EXPECT_TRUE(physics.raycast({}, forward, 10.0f));
  world.destroy(wall);
  EXPECT_FALSE(physics.raycast({}, forward, 10.0f));
  EXPECT_EQ(physics.bodyCount(), 0);
}

// Bodies leave from the front, the middle and the back of the world's list; each one left still
// follows its object when moved and still moves its object when it falls.
TEST_F(BodiesTest, RemovingBodiesKeepsEveryOtherBodyWorking) {
  std::vector<SceneObject*> boxes;
  for (int i = 0; i < 8; ++i) {
    SceneObject& box = world.create("Box" + std::to_string(i));
    box.setWorldPosition({3.0f * i, 10.0f, 0.0f});
    box.addComponent<BoxCollider>();
    box.addComponent<RigidBody>().setUseGravity(false);
    boxes.push_back(&box);
  }
  // Gives the boxes their bodies before any is taken away.
  steps(1);
  world.destroy(*boxes[0]);
  world.destroy(*boxes[7]);
  world.destroy(*boxes[3]);
  // Disabling the only collider also takes the body out, so 8 - 3 - 1 leaves 4.
  boxes[5]->getComponent<BoxCollider>()->setEnabled(false);
  steps(1);
  EXPECT_EQ(physics.bodyCount(), 4);

  const std::vector<SceneObject*> left{boxes[1], boxes[2], boxes[4], boxes[6]};
  // The move is well clear of the old row, so the rays below can only hit bodies that followed
  // their objects.
  for (SceneObject* box : left) box->setWorldPosition(box->worldPosition() + glm::vec3(0.0f, 0.0f, 10.0f));
  steps(1);
  for (SceneObject* box : left) {
    const glm::vec3 above = box->worldPosition() + glm::vec3(0.0f, 5.0f, 0.0f);
    const auto hit = physics.raycast(above, {0.0f, -1.0f, 0.0f}, 10.0f);
    ASSERT_TRUE(hit) << box->name();
    EXPECT_EQ(hit->object, box);
    // Gravity is switched on after the cast, for the second half of the check: that the body still
    // moves its own object.
    box->getComponent<RigidBody>()->setUseGravity(true);
  }
  steps(10);
  for (SceneObject* box : left) EXPECT_LT(box->worldPosition().y, 9.9f) << box->name();
}

TEST_F(BodiesTest, ACopyGetsABodyOfItsOwn) {
  SceneObject& wall = staticBox("Wall", {0.0f, 0.0f, 5.0f}, glm::vec3(1.0f));
  SceneObject& copy = world.instantiate(wall, {3.0f, 0.0f, 5.0f}, glm::quat(1, 0, 0, 0));
  // The ray runs along x = 3, where the original, reaching only to x = 0.5, cannot be hit.
  auto hit = physics.raycast({3.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 10.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &copy);
  EXPECT_EQ(physics.bodyCount(), 2);
}

TEST_F(BodiesTest, ScaleShapesTheCollider) {
  SceneObject& wall = staticBox("Wall", {0.0f, 0.0f, 5.0f}, glm::vec3(1.0f));
  // The unit box becomes 0.1 thick and 4 high and deep. Its near face moves to z = 3, and a ray at
  // height 1.9 still meets it, below the top at 2.
  wall.setLocalScale({0.1f, 4.0f, 4.0f});  // a maze wall piece
  const float nearSide = 5.0f - 2.0f;
  auto along = physics.raycast({0.0f, 1.9f, 0.0f}, {0.0f, 0.0f, 1.0f}, 10.0f);
  ASSERT_TRUE(along);
  EXPECT_NEAR(along->distance, nearSide, 1e-3f);
  auto across = physics.raycast({-1.0f, 0.0f, 5.0f}, {1.0f, 0.0f, 0.0f}, 10.0f);
  ASSERT_TRUE(across);
  // Half the thickness is 0.05, so from x = -1 the side is 0.95 away.
  EXPECT_NEAR(across->distance, 0.95f, 1e-3f);
}

}  // namespace
}  // namespace mz::platform
