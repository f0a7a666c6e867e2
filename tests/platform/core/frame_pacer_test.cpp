#include "platform/core/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace mz::platform {
namespace {

// Runs frames that each take `busy` seconds (a list, repeated), sleeping as the pacer says;
// returns the start time of every frame.
std::vector<double> frameStarts(FramePacer& pacer, const std::vector<double>& busy, int frames) {
  std::vector<double> starts;
  double now = 0.0;
  for (int i = 0; i < frames; ++i) {
    starts.push_back(now);
    now += busy[static_cast<size_t>(i) % busy.size()];
    now += pacer.afterFrame(busy[static_cast<size_t>(i) % busy.size()], now, true);
  }
  return starts;
}

TEST(FramePacer, AnUnknownRefreshIsSixtyHertz) {
  EXPECT_DOUBLE_EQ(FramePacer(0.0).period(), 1.0 / 60.0);
  EXPECT_DOUBLE_EQ(FramePacer(-5.0).period(), 1.0 / 60.0);
  EXPECT_DOUBLE_EQ(FramePacer(144.0).period(), 1.0 / 144.0);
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
      EXPECT_EQ(pacer.afterFrame(busy, now, true), 0.0) << c.name << ", frame " << i;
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

TEST(FramePacer, ALongFrameIsNotMadeUpByABurst) {
  FramePacer pacer(60.0);
  std::vector<double> busy(30, 0.002);
  busy[20] = 0.5;  // a level load
  const std::vector<double> starts = frameStarts(pacer, busy, 30);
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
      waits.push_back(pacer.afterFrame(busy, now, acted));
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
    now += pacer.afterFrame(busy, now, i == 0);
    idle.push_back(pacer.idle());
  }
  EXPECT_FALSE(idle[10]) << "the player acted a moment ago: input waits for the next frame";
  EXPECT_TRUE(idle.back()) << "standing for seconds: input should end the wait";

  // A key 10 ms into an idle wait starts a frame at once; the one after it follows a refresh
  // later, not when the idle wait would have ended.
  now += busy;
  ASSERT_GT(pacer.afterFrame(busy, now, false), 0.1);
  now += 0.010 + busy;
  const double next = pacer.afterFrame(busy, now, true);
  EXPECT_FALSE(pacer.idle());
  EXPECT_NEAR(busy + next, 1.0 / 60.0, 1e-9);
}

}  // namespace
}  // namespace mz::platform
