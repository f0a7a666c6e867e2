#include "platform/core/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace mz::platform {
namespace {

// A frame that took `busy` seconds and as much CPU time on one thread.
FrameTimes frame(double busy, double now, bool acted) {
  return {.busySeconds = busy, .cpuSeconds = busy, .now = now, .playerActed = acted};
}

// Runs frames that each take `busy` seconds (a list, repeated) and `cpu` times that in CPU time
// (on several threads), sleeping as the pacer says; returns the start time of every frame.
std::vector<double> frameStarts(FramePacer& pacer, const std::vector<double>& busy, int frames, double cpu = 1.0) {
  std::vector<double> starts;
  double now = 0.0;
  for (int i = 0; i < frames; ++i) {
    starts.push_back(now);
    const double took = busy[static_cast<size_t>(i) % busy.size()];
    now += took;
    now += pacer.afterFrame({.busySeconds = took, .cpuSeconds = cpu * took, .now = now, .playerActed = true});
  }
  return starts;
}

TEST(FramePacer, AnUnknownRefreshIsSixtyHertz) {
  EXPECT_DOUBLE_EQ(FramePacer(0.0).refreshPeriod(), 1.0 / 60.0);
  EXPECT_DOUBLE_EQ(FramePacer(-5.0).refreshPeriod(), 1.0 / 60.0);
  EXPECT_DOUBLE_EQ(FramePacer(144.0).refreshPeriod(), 1.0 / 144.0);
}

TEST(FramePacer, FramesHeldByTheDisplayNeverSleep) {
  struct Case {
    const char* name;
    std::vector<double> busy;
  };
  const Case cases[] = {
      {"each frame a whole refresh", {1.0 / 60.0}},
      {"slower than the display", {0.030}},
      {"one quick swap among held ones", {1.0 / 60.0, 1.0 / 60.0, 1.0 / 60.0, 0.001, 1.0 / 60.0}},
  };
  for (const Case& c : cases) {
    FramePacer pacer(60.0);
    double now = 0.0;
    for (int i = 0; i < 50; ++i) {
      const double busy = c.busy[static_cast<size_t>(i) % c.busy.size()];
      now += busy;
      // Costly or not on the process's threads: where the display holds frames, it sets the pace.
      const FrameTimes held{.busySeconds = busy, .cpuSeconds = 8.0 * busy, .now = now, .playerActed = true};
      EXPECT_EQ(pacer.afterFrame(held), 0.0) << c.name << ", frame " << i;
    }
  }
}

TEST(FramePacer, QuickSwapsArePacedToTheRefresh) {
  struct Case {
    const char* name;
    std::vector<double> busy;
  };
  const Case cases[] = {
      {"far quicker than a refresh", {0.002, 0.005, 0.001}},
      {"most of a refresh (a software rasteriser's frames)", {0.8 * 0.02, 0.9 * 0.02}},
      {"now and then a whole refresh", {0.9 * 0.02, 0.7 * 0.02, 0.02}},
  };
  for (const Case& c : cases) {
    FramePacer pacer(50.0);
    const std::vector<double> starts = frameStarts(pacer, c.busy, 40);
    for (size_t i = 20; i < starts.size(); ++i) {
      EXPECT_NEAR(starts[i] - starts[i - 1], 0.02, 1e-9) << c.name << ", frame " << i;
    }
  }
}

TEST(FramePacer, FramesCostlierThanTheCpuBudgetComeLessOften) {
  struct Case {
    const char* name;
    double busy, threads;  // CPU time is busy × threads
    double period;         // from one frame's start to the next
  };
  const double refresh = 1.0 / 60.0;
  const Case cases[] = {
      {"cheap frames", 0.004, 1.0, refresh},
      {"within the budget on many threads", 0.004, 5.0, refresh},
      {"a software rasteriser's frames on many threads", 0.004, 7.5, 0.030 / FramePacer::kCpuBudgetCores},
      {"far costlier: never under half the display's rate", 0.004, 40.0, 2.0 * refresh},
  };
  for (const Case& c : cases) {
    FramePacer pacer(60.0);
    const std::vector<double> starts = frameStarts(pacer, {c.busy}, 300, c.threads);
    const double period = starts[299] - starts[298];
    EXPECT_NEAR(period, c.period, 1e-6) << c.name;
    if (c.period < 2.0 * refresh) {
      EXPECT_LE(c.busy * c.threads / period, FramePacer::kCpuBudgetCores + 1e-6) << c.name;
    }
  }
}

TEST(FramePacer, ALongFrameIsNotMadeUpByABurst) {
  FramePacer pacer(60.0);
  std::vector<double> busy(30, 0.002);
  busy[20] = 0.5;  // a level load, on every thread: its CPU time slows none of the frames after it
  const std::vector<double> starts = frameStarts(pacer, busy, 30, 8.0);
  EXPECT_NEAR(starts[21] - starts[20], 0.5, 1e-9);  // the next frame starts at once
  for (size_t i = 22; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 1.0 / 60.0, 1e-9) << "frame " << i;
}

TEST(FramePacer, WhileThePlayerDoesNotActFramesComeSlowlyHeldOrNot) {
  for (const double busy : {0.002, 1.0 / 60.0}) {
    FramePacer pacer(60.0);
    double now = 0.0;
    std::vector<double> waits;
    for (int i = 0; i < 400; ++i) {
      now += busy;
      const bool acted = i == 0 || i == 300;  // a key at the start, and once more later
      waits.push_back(pacer.afterFrame(frame(busy, now, acted)));
      now += waits.back();
    }
    // Idle from 3 s on: frames at the idle rate until the player acts again.
    EXPECT_LT(busy + waits[150], 1.0 / 60.0 + 1e-9) << "still active, busy " << busy;
    EXPECT_NEAR(busy + waits[250], 1.0 / FramePacer::kIdleHz, 1e-9) << "idle, busy " << busy;
    EXPECT_LT(busy + waits[301], 1.0 / 60.0 + 1e-9) << "acted again, busy " << busy;
  }
}

TEST(FramePacer, OnlyAnIdleWaitIsEndedByInput) {
  FramePacer pacer(60.0);
  const double busy = 0.002;
  double now = 0.0;
  std::vector<bool> idle;
  for (int i = 0; i < 240; ++i) {
    now += busy;
    now += pacer.afterFrame(frame(busy, now, i == 0));
    idle.push_back(pacer.idle());
  }
  EXPECT_FALSE(idle[10]) << "the player acted a moment ago: input waits for the next frame";
  EXPECT_TRUE(idle.back()) << "standing for seconds: input should end the wait";

  // A key 10 ms into an idle wait starts a frame at once; the one after it follows a refresh
  // later, not when the idle wait would have ended.
  now += busy;
  ASSERT_GT(pacer.afterFrame(frame(busy, now, false)), 0.1);
  now += 0.010 + busy;
  const double next = pacer.afterFrame(frame(busy, now, true));
  EXPECT_FALSE(pacer.idle());
  EXPECT_NEAR(busy + next, 1.0 / 60.0, 1e-9);
}

}  // namespace
}  // namespace mz::platform
