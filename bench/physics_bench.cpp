// A physics step of the largest maze (30 × 30 cells, walls baked into one compound, one walking
// capsule) through the engine's physics layer, beside a bare Bullet world holding the same bodies.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/time.h"
#include "platform/core/timers.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace {

using namespace mz::platform;

// Steps one capsule through the same carved maze in PhysicsWorld and in a plain
// btDiscreteDynamicsWorld, and times baking, building and tearing down bodies on their own.
// carvedMazeWalls() supplies the walls to LayerScene and BareScene alike, and walkVelocity() gives
// both characters the same horizontal velocity for the same step number. Scenes are built before
// the timed loop or while the timer is paused.
constexpr int kCells = 30;
constexpr float kSize = 4.0f;
constexpr float kStep = 0.02f;
constexpr float kRadius = 0.3f;
constexpr float kHeight = 1.8f;

// The walls left after carving a spanning tree into the grid (fixed seed), laid out as the maze
// generator lays them: 0.1 thick, kSize high and long, centred at height 0.
std::vector<StaticBox> carvedMazeWalls() {
  // Pieces are numbered with the vertical ones first, kCells + 1 to a row, then the horizontal
  // ones, kCells to a line. For 30 cells that is 930 + 930 = 1860 pieces; the spanning tree
  // removes 899 and leaves 961.
  const int vertical = kCells * (kCells + 1);
  std::vector<bool> removed(vertical + (kCells + 1) * kCells, false);
  std::vector<bool> visited(kCells * kCells, false);
  // A depth-first walk with its own stack: the top cell opens a wall to a random unvisited
  // neighbour and pushes it, until the stack empties back past cell 0.
  std::vector<int> stack{0};
  std::mt19937 random(7);
  visited[0] = true;
  while (!stack.empty()) {
    const int cell = stack.back();
    const int c = cell % kCells, r = cell / kCells;
    struct Option {
      int cell;
      int wall;  // the piece between the two cells
    } options[4];
    int count = 0;
    auto offer = [&](bool inside, int neighbour, int wall) {
      // The bounds test must come first, because a neighbour index past the edge may lie outside
      // visited or name a cell in another row.
      if (inside && !visited[neighbour]) options[count++] = {neighbour, wall};
    };
    // Cell 31 is column 1, row 1: its right piece is 31 + 1 + 1 = 33, which the layout loop below
    // finds as 1 × 31 + 2.
    offer(c + 1 < kCells, cell + 1, cell + r + 1);
    offer(c > 0, cell - 1, cell + r);
    offer(r + 1 < kCells, cell + kCells, vertical + cell + kCells);
    offer(r > 0, cell - kCells, vertical + cell);
    // A dead end. Popping returns to the previous cell, whose neighbours are then looked at
    // afresh. It also keeps the modulo below from dividing by zero.
    if (count == 0) {
      stack.pop_back();
      continue;
    }
    const int pick = static_cast<int>(random() % count);
    removed[options[pick].wall] = true;
    visited[options[pick].cell] = true;
    stack.push_back(options[pick].cell);
  }
  std::vector<StaticBox> boxes;
  const glm::vec3 half(0.05f, kSize / 2, kSize / 2);
  for (int r = 0; r < kCells; ++r) {
    for (int j = 0; j <= kCells; ++j) {
      if (!removed[r * (kCells + 1) + j]) boxes.push_back({{j * kSize, 0.0f, r * kSize}, half, yawDegrees(0.0f)});
    }
  }
  for (int i = 0; i <= kCells; ++i) {
    for (int c = 0; c < kCells; ++c) {
      if (!removed[vertical + i * kCells + c]) {
        // Cell centres lie at x = 2 + 4c, z = 4r, so the horizontal pieces sit half a cell off in
        // z, and the 90 degree yaw turns their long side along x.
        boxes.push_back({{kSize / 2 + c * kSize, 0.0f, i * kSize - kSize / 2}, half, yawDegrees(90.0f)});
      }
    }
  }
  return boxes;
}

// The ground's top is at -2.5 + 0.5 = -2, level with the bottom of the walls and the character's
// feet. It reaches 5 past the 120 long maze sides.
const StaticBox kGround{{kCells * kSize / 2, -kSize / 2 - 0.5f, kCells* kSize / 2},
                        {kCells * kSize / 2 + 5, 0.5f, kCells* kSize / 2 + 5}};
const glm::vec3 kStart{kSize / 2, -kSize / 2, 0.0f};  // the feet, in cell (0, 0)

// The character walks in a slow circle, so it meets walls and slides along them.
glm::vec3 walkVelocity(int64_t step) {
  // At 0.02 s a step this turns 0.5 radians a second, so 3 m/s would trace a circle of radius 6 m
  // in about 628 steps if no wall were in the way.
  const float angle = 0.01f * static_cast<float>(step);
  return {3.0f * std::cos(angle), 0.0f, 3.0f * std::sin(angle)};
}

// --- Through the engine's layer --------------------------------------------------------------

struct LayerScene {
  explicit LayerScene(bool bake) {
    SceneObject& ground = world.create("Ground");
    ground.setWorldPosition(kGround.center);
    ground.addComponent<BoxCollider>().setSize(2.0f * kGround.halfExtents);
    maze = &world.create("Maze");
    for (const StaticBox& box : carvedMazeWalls()) {
      SceneObject& piece = world.create("Wall", maze);
      piece.setWorldPosition(box.center);
      piece.setWorldRotation(box.rotation);
      // The collider keeps its default size and the scale carries the wall's full dimensions, 0.1
      // × 4 × 4.
      piece.setLocalScale(2.0f * box.halfExtents);
      piece.addComponent<BoxCollider>();
    }
    // Has to precede the step below, which would otherwise build a separate body for each wall.
    if (bake) physics.bakeStaticColliders(*maze);
    character = &world.create("Character");
    character->setWorldPosition(kStart);
    auto& capsule = character->addComponent<CapsuleCollider>();
    capsule.setRadius(kRadius);
    capsule.setHeight(kHeight);
    // Raised by half the height so that the object's position is at the feet.
    capsule.setCenter({0.0f, kHeight / 2, 0.0f});
    capsule.setFriction(0.0f);
    body = &character->addComponent<RigidBody>();
    body->setFrozenRotation(glm::bvec3(true));
    physics.step(kStep);  // builds the bodies outside the timing
  }

  Time time;
  TimerQueue timers{time};
  World world{nullptr, &timers};
  PhysicsWorld physics{world};
  SceneObject* maze = nullptr;
  SceneObject* character = nullptr;
  RigidBody* body = nullptr;
};

void stepLayer(benchmark::State& state, bool bake) {
  LayerScene scene(bake);
  int64_t step = 0;
  for (auto _ : state) {
    const glm::vec3 walk = walkVelocity(step++);
    // Only the horizontal part is overwritten; keeping y leaves falling and ground contact to the
    // solver.
    scene.body->setVelocity({walk.x, scene.body->velocity().y, walk.z});
    scene.physics.step(kStep);
  }
  state.counters["bodies"] = scene.physics.bodyCount();
}

void BM_LayerStepBakedMaze(benchmark::State& state) { stepLayer(state, true); }
BENCHMARK(BM_LayerStepBakedMaze)->Unit(benchmark::kMicrosecond);

void BM_LayerStepBodyPerWall(benchmark::State& state) { stepLayer(state, false); }
BENCHMARK(BM_LayerStepBodyPerWall)->Unit(benchmark::kMicrosecond);

void BM_LayerBakeMaze(benchmark::State& state) {
  // Starts unbaked, so the baking is left to the timed loop.
  LayerScene scene(false);
  for (auto _ : state) {
    const StaticCompoundId id = scene.physics.bakeStaticColliders(*scene.maze);
    state.PauseTiming();
    scene.physics.removeStaticCompound(id);  // the pieces wait, unbuilt, for the next bake
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LayerBakeMaze)->Unit(benchmark::kMillisecond);

// Tearing down N bodies beside building them, in the same run, for N and 8N: with removal in O(1)
// the ratio of the two stays flat as N grows; a quadratic removal shows as a ratio that grows
// with N.
struct LooseBoxes {
  explicit LooseBoxes(int count) {
    for (int i = 0; i < count; ++i) {
      SceneObject& box = world.create("Piece");
      // Rows of 100, 2 apart: box 250 goes to x = 100, z = 4.
      box.setWorldPosition({2.0f * static_cast<float>(i % 100), 0.0f, 2.0f * static_cast<float>(i / 100)});
      box.addComponent<BoxCollider>();
      boxes.push_back(&box);
    }
  }

  Time time;
  TimerQueue timers{time};
  World world{nullptr, &timers};
  PhysicsWorld physics{world};
  std::vector<SceneObject*> boxes;
};

void BM_LayerBuildBodies(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<LooseBoxes>(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    scene->physics.step(kStep);  // builds every body
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LayerBuildBodies)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);

void BM_LayerTearDownBodies(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<LooseBoxes>(static_cast<int>(state.range(0)));
    // Bodies come into being in a step, so without this one the timed destroy would have none to
    // remove.
    scene->physics.step(kStep);
    state.ResumeTiming();
    scene->world.destroy(scene->boxes);  // oldest first, as a level's pieces go
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LayerTearDownBodies)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);

// --- Bare Bullet, the same bodies ------------------------------------------------------------

btTransform transformOf(const StaticBox& box) {
  const glm::quat& q = box.rotation;
  // btQuaternion takes w last, unlike glm's own constructor, so the parts are passed by name.
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(box.center.x, box.center.y, box.center.z));
}

btVector3 bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }

struct BareScene {
  BareScene() {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Spares Bullet from recomputing the bounds of sleeping and static bodies in each step.
    world.setForceUpdateAllAabbs(false);
    groundShape = std::make_unique<btBoxShape>(bt(kGround.halfExtents));
    addStatic(*groundShape, transformOf(kGround));
    // True gives the compound a bounding-volume tree, so the capsule is tested against nearby
    // walls rather than all 961.
    walls = std::make_unique<btCompoundShape>(true);
    for (const StaticBox& box : carvedMazeWalls()) {
      boxes.push_back(std::make_unique<btBoxShape>(bt(box.halfExtents)));
      // Half of the wall's 0.05 half thickness. A btBoxShape keeps its outer size when the margin
      // changes.
      boxes.back()->setMargin(0.025f);
      walls->addChildShape(transformOf(box), boxes.back().get());
    }
    addStatic(*walls, btTransform::getIdentity());
    // Bullet's capsule height is the distance between the cap centres: 1.8 - 0.6 = 1.2.
    capsule = std::make_unique<btCapsuleShape>(kRadius, kHeight - 2 * kRadius);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, capsule.get(), btVector3(0, 0, 0));
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), bt(kStart) + btVector3(0, kHeight / 2, 0));
    info.m_friction = 0.0f;
    character = std::make_unique<btRigidBody>(info);
    character->setAngularFactor(0.0f);
    // At 3 m/s a step covers 0.06 m, above this threshold, so continuous collision detection is
    // active while the character walks at full speed.
    character->setCcdMotionThreshold(0.01f);
    character->setCcdSweptSphereRadius(0.9f * kRadius);
    world.addRigidBody(character.get());
  }
  ~BareScene() {
    // The bodies are declared after the world and so die before it; they must leave it first.
    // Going backwards keeps the index valid as the array shrinks.
    for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i)
      world.removeCollisionObject(world.getCollisionObjectArray()[i]);
  }

  void addStatic(btCollisionShape& shape, const btTransform& at) {
    // Mass 0 makes the body static. It keeps a pointer to the shape, so the caller must keep the
    // shape alive.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &shape);
    info.m_startWorldTransform = at;
    statics.push_back(std::make_unique<btRigidBody>(info));
    world.addRigidBody(statics.back().get());
  }

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::unique_ptr<btBoxShape> groundShape;
  std::unique_ptr<btCompoundShape> walls;
  std::vector<std::unique_ptr<btBoxShape>> boxes;
  std::unique_ptr<btCapsuleShape> capsule;
  std::vector<std::unique_ptr<btRigidBody>> statics;
  std::unique_ptr<btRigidBody> character;
};

void BM_BareBulletStepMaze(benchmark::State& state) {
  BareScene scene;
  int64_t step = 0;
  for (auto _ : state) {
    const glm::vec3 walk = walkVelocity(step++);
    scene.character->setLinearVelocity(btVector3(walk.x, scene.character->getLinearVelocity().y(), walk.z));
    // Setting a velocity does not wake a sleeping body in Bullet, so it is woken explicitly.
    scene.character->activate(true);
    // With 0 substeps Bullet advances once by exactly kStep, with no accumulated time or
    // interpolation.
    scene.world.stepSimulation(kStep, 0);
  }
  state.counters["bodies"] = scene.world.getNumCollisionObjects();
}
BENCHMARK(BM_BareBulletStepMaze)->Unit(benchmark::kMicrosecond);

}  // namespace
