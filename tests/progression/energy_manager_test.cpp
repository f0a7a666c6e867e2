/*
 * Tests the energy pool through its fields, its texts, its log lines and the values it stores. The
 * engine's clock is set to a fixed noon and then moved by hand, so seconds or a whole week of
 * regeneration pass within a few frames. Saved times and totals have to be written before the
 * scene starts, because the pool reads them then. The amount to spend also travels through the
 * store: a test writes it and then calls UseEnergy. The restart test builds its own engines on one
 * data folder, to show that regeneration survives a quit.
 */
#include "progression/energy_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "fixtures/engine_fixture.h"
#include "fixtures/progression_fixture.h"
#include "platform/ui/ui_text.h"
#include "state/pref_keys.h"

namespace mz::progression {
namespace {

using platform::WallTime;
using testing::noon;
using testing::noonPlus;

constexpr double kFrame = 1.0 / 60.0;

struct CountdownCase {
  double seconds;
  const char* text;
};

TEST(EnergyCountdownText, ShowsMinutesAndSecondsComponents) {
  // Fractions are cut off and not rounded, so 9.99 gives 00:09. The huge value shows that the
  // input is capped before it is split: a cap of 1e9 s, for one, leaves 2800 s after the whole
  // hours, which is 46:40.
  const CountdownCase cases[] = {
      {10.0, "00:10"},   {9.99, "00:09"},  {0.0, "00:00"},    {59.9, "00:59"},
      {60.0, "01:00"},   {299.5, "04:59"}, {3725.9, "02:05"},  // 1 h 2 min 5.9 s: the hour is dropped
      {3600.0, "00:00"}, {1e300, "46:40"}, {NAN, "00:00"},     // bounded, never a crash
  };
  for (const CountdownCase& c : cases) EXPECT_EQ(energyCountdownText(c.seconds), c.text) << c.seconds;
}

// A scene holding only the energy pool (maximum 100, a step every 10 s) and its two texts.
void buildEnergyScene(platform::Engine& engine) {
  platform::World& world = engine.world();
  auto& energy = world.create("EnergyManager").addComponent<EnergyManager>();
  // The fields are filled in while the scene is built, before the first frame in which the pool
  // starts and uses them.
  energy.maxEnergy = 100;
  energy.restoreDuration = 10;
  energy.textEnergy = &world.create("textEnergy").addComponent<platform::UiText>();
  energy.textTimer = &world.create("textTimer").addComponent<platform::UiText>();
}

class EnergyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine.ok());
    engine->scenes().addScene("Energy", buildEnergyScene);
    engine->clock().set(noon());
  }

  // Loads the scene and runs its first frame, in which the pool starts.
  EnergyManager& start() {
    engine->scenes().load("Energy");
    // A load only takes effect when it is applied. Applying it here means that the single frame
    // below is the pool's first.
    engine->scenes().applyPendingLoad(*engine);
    engine.frames(1);
    EnergyManager* energy = engine->world().findComponent<EnergyManager>();
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. The returned
    // reference is good until the next start, which builds a new pool.
    EXPECT_TRUE(energy && energy->hasStarted());
    return *energy;
  }
  // Both arguments are seconds from noon, negative for the past: when the next step is due, and
  // when the last one was added. Call it before start.
  void saveTimes(double dueFromNoon, double lastAddedFromNoon) {
    prefs().setString(state::kNextEnergyTime, platform::formatLocalTime(noonPlus(dueFromNoon)));
    prefs().setString(state::kLastAddedTime, platform::formatLocalTime(noonPlus(lastAddedFromNoon)));
  }
  // Jumps the wall clock and runs one frame.
  void frameAt(double secondsFromNoon) {
    // The frame itself moves the clock on by kFrame, so the clock is set that much early and the
    // pool sees exactly the time asked for.
    engine->clock().set(noonPlus(secondsFromNoon - kFrame));
    engine.frames(1, kFrame);
  }
  // Positive while the due time still lies ahead.
  double dueFromNow(const EnergyManager& energy) {
    return platform::secondsBetween(engine->clock().now(), energy.nextEnergyTime);
  }
  std::string text(const char* name) { return engine->world().find(name)->getComponent<platform::UiText>()->text(); }
  platform::PrefStore& prefs() { return engine->prefs(); }

  testing::HeadlessEngine engine{"energy"};
  testing::LogCapture log;
};

TEST_F(EnergyTest, NewPlayerStartsFull) {
  EnergyManager& energy = start();
  EXPECT_EQ(prefs().getInt(state::kTotalEnergy), 100);
  EXPECT_EQ(energy.totalEnergy, 100);
  EXPECT_FALSE(energy.restoring);
  EXPECT_EQ(text("textEnergy"), "100");
  EXPECT_EQ(text("textTimer"), "Full");
  EXPECT_EQ(prefs().getString(state::kEnergyTimerVal), "Full");
  EXPECT_TRUE(log.has("EnergyValue:100"));
}

TEST_F(EnergyTest, SpendWhileFullRegeneratesOneStepPerInterval) {
  EnergyManager& energy = start();
  prefs().setInt(state::kEnergyToBeUsed, 20);
  energy.UseEnergy();
  // Taken right after the spending, as the due time is counted from this moment and not from noon.
  const WallTime spentAt = engine->clock().now();
  EXPECT_EQ(energy.totalEnergy, 80);
  EXPECT_TRUE(log.has("EnergyUsed:EnergyLeft is=80"));
  EXPECT_TRUE(energy.restoring);
  EXPECT_NEAR(platform::secondsBetween(spentAt, energy.nextEnergyTime), 10.0, 1e-6);
  EXPECT_EQ(text("textTimer"), "00:10");
  EXPECT_EQ(prefs().getInt(state::kTotalEnergy), 80);  // the routine saves in the frame it starts
  EXPECT_EQ(prefs().getString(state::kNextEnergyTime), platform::formatLocalTime(energy.nextEnergyTime));

  engine.frames(1);
  // One frame later 10 - 1/60 is about 9.98 s, which is cut to nine.
  EXPECT_EQ(text("textTimer"), "00:09");
  EXPECT_EQ(prefs().getString(state::kEnergyTimerVal), "00:09");

  // The frame run by start has already moved the clock, so the moment of spending lies slightly
  // after noon.
  const double spent = platform::secondsBetween(noon(), spentAt);
  // The step is due 10 s after the spending: at 9.9 s nothing has been added, at 10.1 s one step
  // of 10 has.
  frameAt(spent + 9.9);
  EXPECT_EQ(energy.totalEnergy, 80);
  frameAt(spent + 10.1);
  EXPECT_EQ(energy.totalEnergy, 90);
  EXPECT_TRUE(log.has("EnergyAdded:TotalEnergy is=90"));
  // The next due time counts from the previous one and not from the frame that noticed it: 20.0,
  // not 20.1. Late frames therefore do not add up to a drift.
  EXPECT_NEAR(platform::secondsBetween(spentAt, energy.nextEnergyTime), 20.0, 1e-6);
  EXPECT_EQ(prefs().getInt(state::kTotalEnergy), 90);

  frameAt(spent + 20.1);
  EXPECT_EQ(energy.totalEnergy, 100);
  EXPECT_EQ(text("textTimer"), "Full");
  EXPECT_TRUE(log.has("EnergyValue:100"));
  // The pool is already full, but the restoring flag is only checked after one more frame.
  engine.frames(1);
  EXPECT_FALSE(energy.restoring);
}

struct AwayCase {
  const char* name;
  double dueFromNoon;
  double lastAddedFromNoon;
  int pool;
  double nextFromNow;  // NAN when the pool is full again
};

TEST_F(EnergyTest, StartUpCreditsEveryIntervalThatPassedWhileAway) {
  // In the first case steps fall due at -15 s and -5 s, so 70 becomes 90 and the next is due at
  // +5. In the last, the refill at -2 s overrides the older due time: one step is credited, and
  // the next comes at -2 + 10 = 8.
  const AwayCase cases[] = {
      {"due 15 s ago: the due step and one more", -15, -25, 90, 5},
      {"a week away stops at the maximum", -7 * 86400, -7 * 86400 - 10, 100, NAN},
      {"not due yet", 7, -3, 70, 7},
      {"a refill after the due time counts from the refill", -15, -2, 80, 8},
  };
  for (const AwayCase& c : cases) {
    SCOPED_TRACE(c.name);
    prefs().setInt(state::kTotalEnergy, 70);
    saveTimes(c.dueFromNoon, c.lastAddedFromNoon);
    // The frame run for the previous case has moved the clock, so every case goes back to noon.
    engine->clock().set(noon());
    EnergyManager& energy = start();
    EXPECT_EQ(energy.totalEnergy, c.pool);
    EXPECT_EQ(prefs().getInt(state::kTotalEnergy), c.pool);
    if (std::isnan(c.nextFromNow)) {
      EXPECT_EQ(text("textTimer"), "Full");
    } else {
      EXPECT_NEAR(dueFromNow(energy), c.nextFromNow, 0.1);
    }
  }
}

TEST_F(EnergyTest, UnreadableOrMissingTimesCountAsNowAndRegenerationGoesOn) {
  // An empty text stands for a missing time. The others are a different layout, the right layout
  // with a thirteenth month, and a plain word.
  const char* const texts[] = {"", "23/12/2026 06:44:54", "2026-13-01T00:00:00", "soon"};
  for (const char* stored : texts) {
    SCOPED_TRACE(stored);
    log.clear();
    prefs().setInt(state::kTotalEnergy, 70);
    prefs().setString(state::kNextEnergyTime, stored);
    prefs().setString(state::kLastAddedTime, stored);
    EnergyManager& energy = start();
    EXPECT_EQ(energy.totalEnergy, 70);  // due "now": not later than now yet
    // Only a text that is there but cannot be read is logged; an empty one is normal for a new
    // store.
    EXPECT_EQ(log.has("cannot read"), *stored != '\0');
    engine.frames(1);
    EXPECT_EQ(energy.totalEnergy, 80);
    // The step counted from the start-up time, so one frame of the new interval is already gone.
    EXPECT_NEAR(dueFromNow(energy), 10.0 - kFrame, 0.01);
    EXPECT_TRUE(platform::parseLocalTime(prefs().getString(state::kNextEnergyTime)));
  }
}

TEST_F(EnergyTest, SpendWhileRegeneratingKeepsTheDueTime) {
  EnergyManager& energy = start();
  prefs().setInt(state::kEnergyToBeUsed, 20);
  energy.UseEnergy();
  const WallTime due = energy.nextEnergyTime;
  // Four seconds in, well before the step due at about ten.
  frameAt(4.0);
  prefs().setInt(state::kEnergyToBeUsed, 10);
  energy.UseEnergy();
  EXPECT_EQ(energy.totalEnergy, 70);
  EXPECT_EQ(energy.nextEnergyTime, due);
  frameAt(platform::secondsBetween(noon(), due) + 0.1);
  // 100 - 20 - 10 leaves 70, and the step at the unchanged due time makes it 80.
  EXPECT_EQ(energy.totalEnergy, 80);
}

TEST_F(EnergyTest, SpendAtZeroChangesNothing) {
  prefs().setInt(state::kTotalEnergy, 0);
  // The next step is 100 s away, so none can arrive and hide a change made by the spending.
  saveTimes(100, -10);
  EnergyManager& energy = start();
  const WallTime due = energy.nextEnergyTime;
  prefs().setInt(state::kEnergyToBeUsed, 20);
  energy.UseEnergy();
  EXPECT_EQ(energy.totalEnergy, 0);
  EXPECT_EQ(energy.nextEnergyTime, due);
  EXPECT_FALSE(log.has("EnergyUsed"));
}

TEST_F(EnergyTest, DamagedPoolCountsAsEmpty) {
  prefs().setInt(state::kTotalEnergy, -2000000000);
  // A week holds about 60480 steps of 10, far too few to lift a pool of minus two billion above
  // zero. Reaching 100 therefore shows that the damaged value was replaced before the steps were
  // added.
  saveTimes(-7 * 86400, -7 * 86400 - 10);
  EnergyManager& energy = start();
  EXPECT_EQ(energy.totalEnergy, 100);
  EXPECT_TRUE(log.has("counts as 0"));
}

// The program quits in the middle of regeneration and starts again on the same data folder.
TEST(EnergyRestart, RegenerationGoesOnFromTheSavedDueTime) {
  platform::EngineOptions options = testing::headlessOptions("energy-restart");
  // Only the first run wipes the data folder; the later ones find what the run before saved. Each
  // engine is shut down before the next one opens the same folder.
  const auto run = [&](bool fresh, double startFromNoon, auto&& body) {
    options.freshData = fresh;
    platform::Engine engine(options);
    ASSERT_TRUE(engine.init());
    engine.scenes().addScene("Energy", buildEnergyScene);
    engine.clock().set(noonPlus(startFromNoon));
    engine.scenes().load("Energy");
    engine.scenes().applyPendingLoad(engine);
    engine.frame(kFrame);
    body(engine, *engine.world().findComponent<EnergyManager>());
    engine.shutdown();
  };

  run(true, 0.0, [](platform::Engine& engine, EnergyManager& energy) {
    engine.prefs().setInt(state::kEnergyToBeUsed, 20);
    energy.UseEnergy();
    for (int i = 0; i < 180; ++i) engine.frame(kFrame);  // three seconds, then quit
    EXPECT_EQ(energy.totalEnergy, 80);
  });
  run(false, 12.5, [](platform::Engine& engine, EnergyManager& energy) {
    EXPECT_EQ(energy.totalEnergy, 90);  // the step due at 10 s, credited while the game was closed
    // The step due at 10 s is credited and the next falls at 20 s, which is 7.5 s after a start at
    // 12.5 s.
    EXPECT_NEAR(platform::secondsBetween(engine.clock().now(), energy.nextEnergyTime), 7.5, 1.0);
    EXPECT_TRUE(energy.restoring);
  });
  // The step due at 20 s has passed by now as well, so the pool is full.
  run(false, 25.0, [](platform::Engine&, EnergyManager& energy) { EXPECT_EQ(energy.totalEnergy, 100); });
  std::error_code ignored;
  // The error code overload keeps a failed clean-up from throwing and failing the test.
  std::filesystem::remove_all(options.dataDir, ignored);
}

}  // namespace
}  // namespace mz::progression
