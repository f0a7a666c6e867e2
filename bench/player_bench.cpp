// The largest level with the character walking under the pilot: one physics step (the character's
// controls, casts and the world's step) beside a bare Bullet world holding the same bodies and
// making the same casts, building the level, and whole headless frames (median and 99th
// percentile).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "maze/level_settings.h"
#include "maze/maze_generator.h"
#include "platform/core/time.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "player/pilot.h"
#include "scenes/build_list.h"

namespace {

using namespace mz;
using platform::SceneObject;

// Measures the largest level while a pilot walks its character between the first and last cells.
// WalkingLevel owns the engine and offers a physics step alone or a whole frame, both steering
// first. BareLevel copies the box colliders of that level's maze and floor into its own Bullet
// world and drives a capsule there. Each benchmark must check ok() before going on, because the
// maze, player and pilot pointers are set only when loading succeeds.
constexpr const char* kLargestLevel = "Level_25";
constexpr float kRadius = 0.3f;
constexpr float kHeight = 1.8f;

std::filesystem::path assetDir() { return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets"; }

// A headless engine in the largest level, the character walking corner to corner and back.
class WalkingLevel {
 public:
  WalkingLevel() : engine_(options()) {
    // The order matters: the scenes are registered on a started engine, and the level is loaded by
    // name from them. The first failure skips the rest.
    ok_ = engine_.init() && scenes::registerBuildList(engine_, assetDir()) && engine_.scenes().load(kLargestLevel);
    if (!ok_) return;
    engine_.frame(1.0 / 60.0);
    engine_.frame(1.0 / 60.0);
    // These lookups work only after both frames, since the scene does not exist until the first
    // one ends.
    maze_ = engine_.world().findComponent<maze::MazeGenerator>();
    player_ = engine_.world().find("Player");
    ok_ = maze_ && player_;
    if (!ok_) return;
    pilot_ = std::make_unique<player::Pilot>(*maze_, engine_.input());
    pilot_->setTargetCell(maze_->cellCount() - 1);
    // Two simulated seconds, outside any timing.
    for (int i = 0; i < 120; ++i) frame();  // up to speed
  }
  ~WalkingLevel() {
    // The engine is shut down before its data directory is deleted. The error_code overload keeps
    // a failed deletion from throwing out of the destructor.
    engine_.shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(engine_.options().dataDir, ignored);
  }

  bool ok() const { return ok_; }
  platform::Engine& engine() { return engine_; }
  const maze::MazeGenerator& maze() const { return *maze_; }
  SceneObject& player() { return *player_; }

  void steer() {
    // On arrival the target flips between cell 0 and the last cell, so the walk goes on for as
    // long as the benchmark runs.
    if (pilot_->arrived()) pilot_->setTargetCell(pilot_->targetCell() == 0 ? maze_->cellCount() - 1 : 0);
    const platform::Camera* camera = platform::Camera::main(engine_.world());
    // The pilot is given the direction of view along with the position; without a main camera, +z
    // stands in.
    pilot_->step(player_->worldPosition(), camera ? camera->object().forward() : glm::vec3(0, 0, 1));
  }
  void frame() {
    steer();
    engine_.frame(1.0 / 60.0);
  }
  // One physics step as the engine runs it: the components' steps, then the world's.
  void physicsStep() {
    steer();
    platform::Time& time = engine_.time();
    // The flag covers both the components' steps and the world's, and is cleared afterwards so
    // that code run outside them does not see it set.
    time.setInPhysicsStep(true);
    engine_.world().runPhysicsSteps();
    engine_.physics().step(platform::Time::kFixedStep);
    time.setInPhysicsStep(false);
  }

 private:
  // Static because the constructor calls it to initialise engine_, before the other members exist.
  static platform::EngineOptions options() {
    platform::EngineOptions o;
    o.headless = true;
    o.freshData = true;
    o.seed = 5;
    // The process id gives simultaneous runs separate directories, so one run's cleanup does not
    // delete another's data.
    o.dataDir = std::filesystem::temp_directory_path() / ("mazeline-bench-player-" + std::to_string(getpid()));
    return o;
  }

  // Declared first and so destroyed last, after the pilot, which was built from the engine's input
  // and maze.
  platform::Engine engine_;
  bool ok_ = false;
  const maze::MazeGenerator* maze_ = nullptr;
  SceneObject* player_ = nullptr;
  std::unique_ptr<player::Pilot> pilot_;
};

void BM_PlayerLevelPhysicsStep(benchmark::State& state) {
  WalkingLevel level;
  if (!level.ok()) {
    state.SkipWithError("the largest level did not load");
    return;
  }
  for (auto _ : state) level.physicsStep();
  state.counters["bodies"] = level.engine().physics().bodyCount();
}
BENCHMARK(BM_PlayerLevelPhysicsStep)->Unit(benchmark::kMicrosecond);

// --- Bare Bullet: the level's standing walls and floor tiles as two compounds, a capsule ---------

btVector3 bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }

// Every box collider under `root`, in world space, as a compound child.
void addBoxes(const SceneObject& root, btCompoundShape& compound, std::vector<std::unique_ptr<btBoxShape>>& boxes) {
  // Looks at direct children only and does not descend further.
  for (const SceneObject* piece : root.children()) {
    const auto* box = piece->getComponent<platform::BoxCollider>();
    if (!box) continue;
    // Uses the piece's own scale, so the size is right as long as the root is unscaled; the centre
    // below goes through the full world matrix.
    const glm::vec3 half = 0.5f * box->size() * piece->localScale();
    const glm::quat q = piece->worldRotation();
    const glm::vec3 centre = glm::vec3(piece->worldMatrix() * glm::vec4(box->center(), 1.0f));
    // The compound stores plain pointers, so boxes must own the shapes for as long as it is used.
    // Growth of the vector moves the owners, not the shapes.
    boxes.push_back(std::make_unique<btBoxShape>(bt(half)));
    compound.addChildShape(btTransform(btQuaternion(q.x, q.y, q.z, q.w), bt(centre)), boxes.back().get());
  }
}

struct BareLevel {
  explicit BareLevel(const maze::MazeGenerator& maze, const glm::vec3& feet) {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    for (const platform::ObjectRef& part : {maze.Maze, maze.Floor}) {
      compounds.push_back(std::make_unique<btCompoundShape>(true));
      // If the reference is empty, the compound stays without children but its body is still
      // added, so the world has two static bodies either way.
      if (const SceneObject* root = part.get()) addBoxes(*root, *compounds.back(), boxes);
      btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, compounds.back().get());
      statics.push_back(std::make_unique<btRigidBody>(info));
      world.addRigidBody(statics.back().get());
    }
    capsule = std::make_unique<btCapsuleShape>(kRadius, kHeight - 2 * kRadius);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, capsule.get(), btVector3(0, 0, 0));
    // The body's origin is the capsule's centre, 0.9 above the feet.
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), bt(feet) + btVector3(0, kHeight / 2, 0));
    info.m_friction = 0.0f;
    character = std::make_unique<btRigidBody>(info);
    character->setAngularFactor(0.0f);
    // Keeps the capsule from falling asleep, so step() need not wake it.
    character->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(character.get());
  }
  ~BareLevel() {
    for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i) {
      world.removeCollisionObject(world.getCollisionObjectArray()[i]);
    }
  }

  // The controller's ground probe and headroom sphere cast, then the step.
  void step(int64_t n) {
    // The heading comes from the step number alone, with no pilot, at a constant 5 m/s.
    const float angle = 0.01f * static_cast<float>(n);
    const btVector3 v = character->getLinearVelocity();
    character->setLinearVelocity(btVector3(5.0f * std::cos(angle), v.y(), 5.0f * std::sin(angle)));
    const btVector3 feet = character->getWorldTransform().getOrigin() - btVector3(0, kHeight / 2, 0);
    // Starts 0.1 above the feet and ends 0.1 below, so a floor at foot level lies inside the ray.
    // The results of both casts are dropped; only their cost counts.
    btCollisionWorld::ClosestRayResultCallback ray(feet + btVector3(0, 0.1f, 0), feet - btVector3(0, 0.1f, 0));
    world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    btSphereShape probe(kRadius * 0.5f);
    // The sphere of radius 0.15 starts resting at foot level and its centre rises 1.65, to the
    // full height.
    const btTransform from(btQuaternion::getIdentity(), feet + btVector3(0, kRadius * 0.5f, 0));
    const btTransform to(btQuaternion::getIdentity(), feet + btVector3(0, kHeight, 0));
    btCollisionWorld::ClosestConvexResultCallback sweep(from.getOrigin(), to.getOrigin());
    world.convexSweepTest(&probe, from, to, sweep);
    world.stepSimulation(platform::Time::kFixedStep, 0);
  }

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<btBoxShape>> boxes;
  std::vector<std::unique_ptr<btCompoundShape>> compounds;
  std::vector<std::unique_ptr<btRigidBody>> statics;
  std::unique_ptr<btCapsuleShape> capsule;
  std::unique_ptr<btRigidBody> character;
};

void BM_BareBulletLevelStep(benchmark::State& state) {
  WalkingLevel level;
  if (!level.ok()) {
    state.SkipWithError("the largest level did not load");
    return;
  }
  // The colliders are copied once here; the engine's level is not stepped afterwards.
  BareLevel bare(level.maze(), level.maze().cellCentre(0));
  int64_t n = 0;
  // Lets the capsule settle before timing; n runs on, so the heading does not jump.
  for (int i = 0; i < 60; ++i) bare.step(n++);
  for (auto _ : state) bare.step(n++);
  state.counters["bodies"] = bare.world.getNumCollisionObjects();
}
BENCHMARK(BM_BareBulletLevelStep)->Unit(benchmark::kMicrosecond);

// --- Building the level: the scene, then the first frame (carve, bake of collision and drawing) ---

void BM_BuildLargestLevel(benchmark::State& state) {
  WalkingLevel level;
  if (!level.ok()) {
    state.SkipWithError("the largest level did not load");
    return;
  }
  // The timed loop drives the engine directly, because after a reload the maze, player and pilot
  // held by WalkingLevel belong to the old scene and steer() must not use them.
  platform::Engine& engine = level.engine();
  for (auto _ : state) {
    engine.scenes().load(kLargestLevel);
    engine.frame(1.0 / 60.0);  // builds the scene at its end
    engine.frame(1.0 / 60.0);  // starts it: carves the maze and bakes it
  }
}
BENCHMARK(BM_BuildLargestLevel)->Unit(benchmark::kMillisecond);

// --- Whole headless frames ----------------------------------------------------------------------

void BM_PlayerLevelHeadlessFrame(benchmark::State& state) {
  WalkingLevel level;
  if (!level.ok()) {
    state.SkipWithError("the largest level did not load");
    return;
  }
  std::vector<double> micros;
  // Room for 65536 samples, well above the 3000 iterations, so the vector does not reallocate
  // during the run.
  micros.reserve(1 << 16);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    level.frame();
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(micros.begin(), micros.end());
  // Needs the sorted samples and rounds the rank down: with 3000 of them, 0.99 × 2999 = 2969.01
  // picks index 2969. No samples give 0.
  auto at = [&](double q) { return micros.empty() ? 0.0 : micros[static_cast<size_t>(q * double(micros.size() - 1))]; };
  state.counters["p50_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = at(1.0);
}
// A fixed count gives the percentiles the same number of samples in each run, with 30 of them
// above the 99th.
BENCHMARK(BM_PlayerLevelHeadlessFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
