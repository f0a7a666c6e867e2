// The particle pool and its drawing: a fixed number of slots that bursts fill and dying particles
// free, the same particles from the same seed, no allocation once made, and one instanced
// additive draw per colour in view.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "render_test_support.h"
#include "support/counting_allocator.h"

namespace mz::platform::testing {
namespace {

// Bursts from this helper feed two groups of tests. The first drives a ParticlePool directly, with
// a seeded Random and fixed time steps, and checks its counts, positions and matrices. The second
// places a ParticleSystem in a world with a camera, emits into it, renders, and inspects the
// frame's additive draws or its pixels. The lives of 0.5 to 1 second set here decide how long the
// pool tests must step before particles may, or must, have died.
ParticleBurst sparks(int colours = 1) {
  ParticleBurst burst;
  burst.origin = {0, 1, 5};
  burst.originSpread = {0.2f, 0.2f, 0.2f};
  burst.velocity = {0, 3, 0};
  burst.velocitySpread = {2, 1, 2};
  burst.lifeMin = 0.5f;
  burst.lifeMax = 1.0f;
  burst.spin = 6.0f;
  burst.colourCount = colours;
  return burst;
}

// Runs whole fixed steps until the time is reached, so it can overshoot by up to about one step;
// the durations used by callers leave room for that.
void stepFor(ParticlePool& pool, float seconds) {
  for (float t = 0; t < seconds; t += Time::kFixedStep) pool.step(Time::kFixedStep);
}

TEST(ParticlePool, HoldsAtMostItsCapacityAndReusesFreedSlots) {
  Random random(3);
  ParticlePool pool(16);
  EXPECT_EQ(pool.emit(sparks(), 10, random), 10);
  EXPECT_EQ(pool.emit(sparks(), 10, random), 6);  // only what fits
  EXPECT_EQ(pool.liveCount(), 16);
  EXPECT_EQ(pool.emit(sparks(), 1, random), 0);
  // Lives start at 0.5 s, so nothing may die by 0.4 s. The next wait brings the total to 1.1 s,
  // beyond the longest life of 1 s.
  stepFor(pool, 0.4f);
  EXPECT_EQ(pool.liveCount(), 16);  // none has reached its shortest life yet
  stepFor(pool, 0.7f);
  EXPECT_EQ(pool.liveCount(), 0);  // all past their longest
  // Getting all 16 again shows that every dead particle gave its slot back.
  EXPECT_EQ(pool.emit(sparks(), 16, random), 16);
  // A negative request must report 0, not a negative count; the pool is also full at this point.
  EXPECT_EQ(pool.emit(sparks(), -3, random), 0);
}

TEST(ParticlePool, FliesUnderGravityAndShrinksAwayAtTheEnd) {
  Random random(5);
  ParticlePool pool(1);
  ParticleBurst burst = sparks();
  // Without spread and with equal life limits, the random numbers can't alter the particle's path
  // or its lifetime, which makes the heights below predictable.
  burst.originSpread = burst.velocitySpread = glm::vec3(0.0f);
  burst.lifeMin = burst.lifeMax = 1.0f;
  pool.emit(burst, 1, random);
  std::vector<glm::mat4> out(1);
  pool.matricesOfColour(0, out);
  // The length of a matrix column is the scale along that axis. Rotation leaves it unchanged, so
  // the burst's spin doesn't disturb the measurement.
  const float fullSize = glm::length(glm::vec3(out[0][0]));
  EXPECT_NEAR(fullSize, burst.size, 1e-5f);
  stepFor(pool, 0.3f);  // thrown up at 3 m/s: still rising
  EXPECT_GT(pool.position(0).y, burst.origin.y + 0.4f);
  stepFor(pool, 0.6f);  // falling again, and in the last fifth of its life
  EXPECT_LT(pool.position(0).y, burst.origin.y);
  pool.matricesOfColour(0, out);
  // At about 0.9 s of a 1 s life, half of the final fifth has passed, and the size must be below
  // 60% of the full one.
  EXPECT_LT(glm::length(glm::vec3(out[0][0])), 0.6f * fullSize);
}

TEST(ParticlePool, TheSameSeedMakesTheSameParticles) {
  // Four bursts of 12 fit in 64 slots, so none is cut short. They span a full second, long enough
  // for early particles to die, so the order of live particles after deaths must repeat too.
  const auto run = [](uint64_t seed) {
    Random random(seed);
    ParticlePool pool(64);
    std::vector<glm::vec3> seen;
    for (int burst = 0; burst < 4; ++burst) {
      pool.emit(sparks(3), 12, random);
      stepFor(pool, 0.25f);
      for (int i = 0; i < pool.liveCount(); ++i) seen.push_back(pool.position(i));
    }
    return seen;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

TEST(ParticlePool, EmittingSteppingAndDrawingAllocateNothing) {
  Random random(1);
  ParticlePool pool(128);
  // Made before the counter is read, and as large as the pool, so even a single colour holding
  // every particle would fit.
  std::vector<glm::mat4> out(128);
  const long before = mz::testing::allocationsSoFar();
  for (int frame = 0; frame < 200; ++frame) {
    pool.emit(sparks(4), 3, random);
    pool.step(Time::kFixedStep);
    for (int colour = 0; colour < ParticlePool::kMaxColours; ++colour) pool.matricesOfColour(colour, out);
    EXPECT_FALSE(pool.bounds().empty());
  }
  EXPECT_EQ(mz::testing::allocationsSoFar() - before, 0);
  // Guards against a hollow pass: zero allocations would mean little with a nearly empty pool.
  EXPECT_GT(pool.liveCount(), 50);
}

class ParticleDrawTest : public RenderTest {
 protected:
  // Needs renderer_ to exist already, so tests call makeHeadless or makeOffscreen first. The green
  // channel steps through 0, 0.3 and 0.6 for successive colours.
  ParticleSystem& system(int colours) {
    SceneObject& camera = world_->create("Camera");
    camera.addComponent<Camera>();
    SceneObject& o = world_->create("Sparks");
    auto& sparks = o.addComponent<ParticleSystem>(64);
    sparks.mesh = renderer_->builtinMesh(BuiltinMesh::Sphere);
    for (int i = 0; i < colours; ++i) {
      MaterialDesc glow;
      glow.color = {1.0f, 0.3f * static_cast<float>(i), 0.1f, 1.0f};
      glow.additive = true;
      sparks.colours[static_cast<size_t>(i)] = renderer_->createMaterial(glow);
    }
    return sparks;
  }

  // Returns copies, which stay usable after another frame is rendered. Filling the vector
  // allocates, so it must stay outside any stretch where allocations are counted.
  std::vector<DrawCommand> additiveDraws() const {
    std::vector<DrawCommand> found;
    for (const DrawCommand& draw : renderer_->lastFrame().draws) {
      if (draw.pass == RenderPass::Additive) found.push_back(draw);
    }
    return found;
  }

  Random random_{9};
};

TEST_F(ParticleDrawTest, OneAdditiveInstancedDrawPerColourInView) {
  makeHeadless(320, 180);
  ParticleSystem& sparks = system(3);
  world_->runStarts();
  renderer_->renderFrame(*world_);
  EXPECT_TRUE(additiveDraws().empty());  // nothing alive, nothing drawn

  // The local variable sparks hides the helper function of that name, hence the full
  // qualification.
  sparks.emit(::mz::platform::testing::sparks(3), 30, random_);
  world_->runPhysicsSteps();
  renderer_->renderFrame(*world_);
  const std::vector<DrawCommand> draws = additiveDraws();
  EXPECT_EQ(draws.size(), 3u);
  uint32_t instances = 0;
  for (const DrawCommand& draw : draws) {
    EXPECT_EQ(draw.mesh, sparks.mesh);
    instances += draw.instanceCount;
  }
  // The instance counts must add up to the 30 emitted, however they are divided among the three
  // colours.
  EXPECT_EQ(instances, 30u);

  sparks.object().setActive(false);
  renderer_->renderFrame(*world_);
  EXPECT_TRUE(additiveDraws().empty());
}

TEST_F(ParticleDrawTest, SteadyFramesWithLiveParticlesAllocateNothing) {
  makeHeadless(320, 180);
  ParticleSystem& sparks = system(2);
  world_->runStarts();
  const auto frame = [&] {
    sparks.emit(::mz::platform::testing::sparks(2), 2, random_);
    world_->runPhysicsSteps();
    renderer_->renderFrame(*world_);
  };
  // Sixty rounds ask for 120 particles against 64 slots, and they let buffers reach their working
  // size before counting starts.
  for (int i = 0; i < 60; ++i) frame();  // the pool fills up to where bursts and deaths balance
  const long before = mz::testing::allocationsSoFar();
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(mz::testing::allocationsSoFar() - before, 0);
  EXPECT_FALSE(additiveDraws().empty());
}

TEST_F(ParticleDrawTest, AGlowBrightensWhatIsBehindIt) {
  Renderer* renderer = makeOffscreen(320, 180);
  MZ_REQUIRE_GL(renderer);
  ParticleSystem& sparks = system(1);
  Camera& camera = *world_->find("Camera")->getComponent<Camera>();
  camera.clearMode = ClearMode::SolidColor;
  camera.clearColor = {0.2f, 0.2f, 0.2f, 1};
  renderer->environment().fogEnd = 0;
  ParticleBurst still = ::mz::platform::testing::sparks();
  still.origin = {0, 0, 5};
  // With no spread, speed or gravity the particle stays straight ahead of the camera, so it covers
  // the picture's centre at (160, 90).
  still.originSpread = still.velocitySpread = still.velocity = still.gravity = glm::vec3(0.0f);
  still.size = 1.0f;
  sparks.emit(still, 1, random_);
  world_->runStarts();
  const Picture picture = render();
  save("particle_glow.png");
  const glm::vec3 centre = picture.at(160, 90);
  // The first colour has red 1 and green 0. Added to the 0.2 backdrop, red climbs to the top of
  // its range while green stays at 0.2; ordinary opaque drawing would have replaced that green
  // with 0.
  EXPECT_GT(centre.x, 0.9f);                     // grey + red
  EXPECT_NEAR(centre.y, 0.2f, 0.03f);            // grey + none
  EXPECT_NEAR(picture.at(5, 5).x, 0.2f, 0.03f);  // the clear colour around it
}

}  // namespace
}  // namespace mz::platform::testing
