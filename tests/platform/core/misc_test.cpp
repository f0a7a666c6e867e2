/*
 * Checks four small core utilities through their public calls: a signal whose handlers may leave
 * while it is emitting, a seeded random source, a table of actions called by name, and a wall
 * clock with its text form. The tests share no fixture and no state; each builds its own objects,
 * so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "platform/core/actions.h"
#include "platform/core/random.h"
#include "platform/core/signal.h"
#include "platform/core/wall_clock.h"

namespace mz::platform {
namespace {

TEST(SignalTest, DisconnectRemovesExactlyThatHandlerEvenDuringEmit) {
  Signal<int> signal;
  std::vector<int> calls;
  Connection second;
  // The handler captures first by reference, because connect fills it in only after the lambda is
  // built; it is set by the time emit runs the handler.
  Connection first = signal.connect([&](int v) {
    calls.push_back(v);
    signal.disconnect(first);  // a handler that removes itself on its first call
  });
  second = signal.connect([&](int v) { calls.push_back(v * 10); });
  signal.emit(1);
  signal.emit(2);
  // The first emit reaches both handlers (1 and 1 * 10), although the first one leaves in the
  // middle of it; the second emit reaches only the other (2 * 10).
  EXPECT_EQ(calls, (std::vector<int>{1, 10, 20}));
  signal.disconnect(second);
  signal.emit(3);
  EXPECT_EQ(signal.handlerCount(), 0u);
}

TEST(RandomTest, RangeIsHalfOpenAndSeedable) {
  Random a(42), b(42);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = a.range(3, 7);
    // Both sources must be drawn in step: the same seed gives equal values only for the same
    // sequence of calls.
    EXPECT_EQ(v, b.range(3, 7));
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);
    seen.insert(v);
  }
  // 2000 draws must hit 3, 4, 5 and 6, so a range that misses either end fails here.
  EXPECT_EQ(seen.size(), 4u);
  // An empty range gives back its lower bound.
  EXPECT_EQ(a.range(5, 5), 5);
}

TEST(ActionTableTest, CallsByNameWithOptionalValue) {
  ActionTable table;
  int plain = 0;
  float value = -1;
  table.add("Level_7_Selected", [&] { ++plain; });
  table.addWithValue("SetVolume", [&](float v) { value = v; });
  EXPECT_TRUE(table.call("Level_7_Selected"));
  EXPECT_TRUE(table.call("SetVolume", 0.5f));
  EXPECT_FALSE(table.call("Missing"));
  EXPECT_EQ(plain, 1);
  EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST(WallClockTest, LocalTimeTextRoundTripsAndRejectsOtherForms) {
  const auto parsed = parseLocalTime("2026-12-23T06:44:54");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(formatLocalTime(*parsed), "2026-12-23T06:44:54");
  for (const char* bad : {"", "23/12/2026 06:44:54", "2026-13-01T00:00:00", "2026-12-23T06:44:54Z",
                          "2026-12-23 06:44:54", "garbage-text-here!!"}) {
    EXPECT_FALSE(parseLocalTime(bad)) << bad;
  }
  WallClock clock;
  clock.set(*parsed);
  clock.advance(3600);
  EXPECT_EQ(formatLocalTime(clock.now()), "2026-12-23T07:44:54");
}

// A stored date far ahead (a player's edit, a clock set wrong) must not wrap into the past.
TEST(WallClockTest, FarDatesAndHugeJumpsStayInRange) {
  for (const char* far : {"2263-01-01T00:00:00", "9999-12-31T23:59:59"}) {
    const auto parsed = parseLocalTime(far);
    ASSERT_TRUE(parsed) << far;
    EXPECT_EQ(formatLocalTime(*parsed), far);
  }
  EXPECT_FALSE(parseLocalTime("1969-12-31T12:00:00"));

  const WallTime start = *parseLocalTime("2026-12-23T06:44:54");
  const WallTime latest = addSeconds(start, 1e300);
  EXPECT_EQ(formatLocalTime(latest).substr(0, 4), "9999");
  // Sums past the end all stop at one last moment, so 1e20 and 1e300 seconds give the same time
  // and another hour adds nothing.
  EXPECT_EQ(addSeconds(start, 1e20), latest);
  EXPECT_EQ(addSeconds(latest, 3600), latest);
  EXPECT_GT(secondsBetween(start, latest), 0.0);
  EXPECT_LE(addSeconds(start, -1e300), start);
  EXPECT_EQ(addSeconds(start, std::nan("")), start);
}

}  // namespace
}  // namespace mz::platform
