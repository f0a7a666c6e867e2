#include <cmath>
#include <vector>

#include "physics_fixture.h"
#include "platform/core/transform.h"

namespace mz::platform {
namespace {

struct PushCase {
  float angleDegrees;  // between the push and the wall's normal
  float speed;
};

class PushIntoWallTest : public PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

// A maze wall piece (a unit cube scaled to 0.1 thick and 4 high) whose near face is at x = -0.05;
// the character's velocity is set every step, as root motion does, for 10 s. Bullet lets contacts
// sink in a little; less than half the wall's thickness means it can never be pushed through.
TEST_P(PushIntoWallTest, TheCapsuleNeverCrossesTheWall) {
  const PushCase c = GetParam();
  staticBox("Ground", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 400.0f});
  SceneObject& wall = staticBox("Wall", {0.0f, 2.0f, 0.0f}, glm::vec3(1.0f));
  wall.setLocalScale({0.1f, 4.0f, 400.0f});
  SceneObject& object = character({-1.5f, 0.0f, -150.0f});
  auto& body = *object.getComponent<RigidBody>();
  const float radius = 0.3f;
  const float nearFace = -0.05f;
  const float angle = glm::radians(c.angleDegrees);
  const glm::vec3 push = c.speed * glm::vec3(std::cos(angle), 0.0f, std::sin(angle));

  float deepest = -10.0f;
  for (int i = 0; i < 500; ++i) {
    body.setVelocity({push.x, body.velocity().y, push.z});
    steps(1);
    const float sunk = object.worldPosition().x + radius - nearFace;
    deepest = std::max(deepest, sunk);
    ASSERT_LT(sunk, 0.045f) << "sank into the wall at step " << i;
  }
  EXPECT_GT(deepest, -0.01f) << "the capsule must reach the wall";
  if (c.angleDegrees > 0.0f) {
    EXPECT_GT(object.worldPosition().z, -149.0f) << "it slides along the wall";
  }
}

INSTANTIATE_TEST_SUITE_P(Angles, PushIntoWallTest,
                         ::testing::Values(PushCase{0, 3}, PushCase{0, 12}, PushCase{30, 6}, PushCase{45, 12},
                                           PushCase{60, 6}, PushCase{85, 6}));

// The walls of a grid of cells, laid out as the maze generator lays them: pieces along z at
// (j × s, 0, r × s), then pieces along x at (s/2 + c × s, 0, i × s − s/2) turned 90°.
class MazeWallsTest : public PhysicsTest {
 protected:
  static constexpr int kCells = 30;
  static constexpr float kSize = 4.0f;

  void SetUp() override {
    SceneObject& ground =
        staticBox("Ground", {kCells * kSize / 2, -kSize / 2 - 0.5f, kCells * kSize / 2}, glm::vec3(1.0f));
    ground.setLocalScale({kCells * kSize + 10, 1.0f, kCells * kSize + 10});
    maze = &world.create("Maze");
    for (int r = 0; r < kCells; ++r) {
      for (int j = 0; j <= kCells; ++j) piece({j * kSize, 0.0f, r * kSize}, 0.0f);
    }
    for (int i = 0; i <= kCells; ++i) {
      for (int c = 0; c < kCells; ++c) piece({kSize / 2 + c * kSize, 0.0f, i * kSize - kSize / 2}, 90.0f);
    }
  }

  SceneObject& piece(const glm::vec3& position, float yaw) {
    SceneObject& wall = world.create("Wall", maze);
    wall.setLocalScale({0.1f, kSize, kSize});
    wall.setWorldPosition(position);
    wall.setWorldRotation(yawDegrees(yaw));
    wall.addComponent<BoxCollider>();
    return wall;
  }

  // Cell (c, r) spans x from c × s to (c + 1) × s and z from r × s − s/2 to r × s + s/2.
  glm::vec3 cellCentre(int c, int r) const { return {(c + 0.5f) * kSize, -kSize / 2, r * kSize}; }

  SceneObject* maze = nullptr;
};

TEST_F(MazeWallsTest, TheBakedCompoundIsOneBodyThatBlocksTheCharacterInEveryDirection) {
  physics.bakeStaticColliders(*maze);
  EXPECT_EQ(physics.bodyCount(), 2) << "the ground and one compound, not a body per piece";

  const glm::vec3 centre = cellCentre(12, 17);
  SceneObject& object = character(centre);
  auto& body = *object.getComponent<RigidBody>();
  const glm::vec3 directions[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0.7f, 0, 0.7f}};
  for (const glm::vec3& direction : directions) {
    object.setWorldPosition(centre);
    for (int i = 0; i < 250; ++i) {
      body.setVelocity({6.0f * direction.x, body.velocity().y, 6.0f * direction.z});
      steps(1);
    }
    const glm::vec3 p = object.worldPosition();
    EXPECT_GT(p.x, 12 * kSize) << direction.x << "," << direction.z;
    EXPECT_LT(p.x, 13 * kSize) << direction.x << "," << direction.z;
    EXPECT_GT(p.z, 17 * kSize - kSize / 2) << direction.x << "," << direction.z;
    EXPECT_LT(p.z, 17 * kSize + kSize / 2) << direction.x << "," << direction.z;
  }
}

TEST_F(MazeWallsTest, CastsNameTheBakedPiece) {
  physics.bakeStaticColliders(*maze);
  const glm::vec3 centre = cellCentre(3, 4);
  auto hit = physics.raycast(centre + glm::vec3(0, 1, 0), {1.0f, 0.0f, 0.0f}, 10.0f);
  ASSERT_TRUE(hit);
  ASSERT_NE(hit->object, nullptr);
  EXPECT_EQ(hit->object->name(), "Wall");
  EXPECT_NEAR(hit->object->worldPosition().x, 4 * kSize, 1e-4f);
  EXPECT_NEAR(hit->distance, kSize / 2 - 0.05f, 1e-3f);
}

TEST_F(MazeWallsTest, ARemovedPieceOpensThePassageAndAShownOneClosesIt) {
  physics.bakeStaticColliders(*maze);
  const glm::vec3 eye = cellCentre(5, 5) + glm::vec3(0, 1, 0);
  const glm::vec3 east(1.0f, 0.0f, 0.0f);
  SceneObject* eastWall = physics.raycast(eye, east, 10.0f)->object;
  ASSERT_NE(eastWall, maze);

  eastWall->setActive(false);
  auto through = physics.raycast(eye, east, 10.0f);
  ASSERT_TRUE(through);
  EXPECT_NEAR(through->distance, kSize * 1.5f - 0.05f, 1e-3f) << "the next wall to the east";

  eastWall->setActive(true);
  EXPECT_EQ(physics.raycast(eye, east, 10.0f)->object, eastWall);

  world.destroy(*eastWall);
  EXPECT_NEAR(physics.raycast(eye, east, 10.0f)->distance, kSize * 1.5f - 0.05f, 1e-3f);
  EXPECT_EQ(physics.bodyCount(), 2);
}

// The pieces share one box shape per size: a piece that changes size gets a box of its own size,
// and the pieces it shared with keep theirs; hiding one of them leaves the others standing.
TEST_F(MazeWallsTest, PiecesOfOneSizeShareABoxYetEachChangesOnItsOwn) {
  physics.bakeStaticColliders(*maze);
  const glm::vec3 eye = cellCentre(5, 5) + glm::vec3(0, 1, 0);
  const glm::vec3 east(1.0f, 0.0f, 0.0f), west(-1.0f, 0.0f, 0.0f);
  SceneObject* eastWall = physics.raycast(eye, east, 10.0f)->object;
  SceneObject* westWall = physics.raycast(eye, west, 10.0f)->object;
  ASSERT_NE(eastWall, westWall);

  eastWall->getComponent<BoxCollider>()->setSize({10.0f, 1.0f, 1.0f});  // 1 m thick instead of 0.1 m
  EXPECT_NEAR(physics.raycast(eye, east, 10.0f)->distance, kSize / 2 - 0.5f, 1e-3f);
  EXPECT_NEAR(physics.raycast(eye, west, 10.0f)->distance, kSize / 2 - 0.05f, 1e-3f);

  westWall->setActive(false);
  EXPECT_NEAR(physics.raycast(eye, west, 10.0f)->distance, kSize * 1.5f - 0.05f, 1e-3f);
  EXPECT_EQ(physics.raycast(eye, east, 10.0f)->object, eastWall);
  westWall->setActive(true);
  EXPECT_EQ(physics.raycast(eye, west, 10.0f)->object, westWall);
  EXPECT_EQ(physics.bodyCount(), 2);
}

TEST_F(MazeWallsTest, DestroyingTheRootRemovesTheCompound) {
  physics.bakeStaticColliders(*maze);
  world.destroy(*maze);
  EXPECT_EQ(physics.bodyCount(), 1);
  EXPECT_FALSE(physics.raycast(cellCentre(5, 5), {1.0f, 0.0f, 0.0f}, 10.0f));
}

TEST_F(PhysicsTest, AStaticCompoundOfBoxesBlocksAndGoesWithItsOwner) {
  floor();
  SceneObject& owner = world.create("Pen");
  const StaticBox pen[] = {{{2, 1, 0}, {0.1f, 1, 2}},
                           {{-2, 1, 0}, {0.1f, 1, 2}},
                           {{0, 1, 2}, {2, 1, 0.1f}},
                           {{0, 1, -2}, {2, 1, 0.1f}, yawDegrees(0.0f)}};
  const StaticCompoundId id = physics.addStaticCompound(owner, pen);
  EXPECT_TRUE(id);
  SceneObject& object = character({0.0f, 0.0f, 0.0f});
  auto& body = *object.getComponent<RigidBody>();
  for (int i = 0; i < 200; ++i) {
    body.setVelocity({5.0f, body.velocity().y, 3.0f});
    steps(1);
  }
  EXPECT_LT(object.worldPosition().x, 1.9f);
  EXPECT_LT(object.worldPosition().z, 1.9f);
  EXPECT_EQ(physics.raycast({0, 1, 0}, {1, 0, 0}, 5.0f)->object, &owner);

  world.destroy(owner);
  EXPECT_FALSE(physics.raycast({0, 1, 0}, {1, 0, 0}, 5.0f));
  physics.removeStaticCompound(id);  // already gone: nothing happens
}

TEST_F(PhysicsTest, RootsBakedTogetherGetACompoundEach) {
  SceneObject& walls = world.create("Walls");
  SceneObject& floor = world.create("Floor");
  SceneObject& wall = world.create("Wall", &walls);
  wall.setWorldPosition({0, 0, 5});
  wall.addComponent<BoxCollider>();
  SceneObject& tile = world.create("Tile", &floor);
  tile.setWorldPosition({5, 0, 0});
  tile.addComponent<BoxCollider>();
  SceneObject* const roots[] = {&walls, &floor};
  const std::vector<StaticCompoundId> ids = physics.bakeStaticColliders(roots);
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(physics.bodyCount(), 2);
  EXPECT_EQ(physics.raycast({}, {0, 0, 1}, 10.0f)->object, &wall);
  EXPECT_EQ(physics.raycast({}, {1, 0, 0}, 10.0f)->object, &tile);
  // Each compound is its own: removing the floor's gives only the tile a body again.
  physics.removeStaticCompound(ids[1]);
  EXPECT_EQ(physics.bodyCount(), 2);
  EXPECT_EQ(physics.raycast({}, {1, 0, 0}, 10.0f)->object, &tile);
}

TEST_F(PhysicsTest, RemovingABakedCompoundGivesThePiecesBodiesAgain) {
  SceneObject& root = world.create("Root");
  SceneObject& wall = world.create("Wall", &root);
  wall.setWorldPosition({0, 0, 5});
  wall.addComponent<BoxCollider>();
  const StaticCompoundId id = physics.bakeStaticColliders(root);
  physics.removeStaticCompound(id);
  auto hit = physics.raycast({}, {0, 0, 1}, 10.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &wall);
}

}  // namespace
}  // namespace mz::platform
