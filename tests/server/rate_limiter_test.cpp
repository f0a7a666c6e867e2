// The token buckets on a clock the test moves: a burst, then one request per refill step, each
// key on its own.
#include "server/rate_limiter.h"

#include <gtest/gtest.h>

namespace mz::services {
namespace {

using namespace std::chrono_literals;

TEST(RateLimiter, AllowsABurstThenRefillsAtItsRatePerKey) {
  RateLimiter limiter(60, 3);  // one a second after a burst of three
  const auto start = RateLimiter::Clock::time_point{} + 1h;
  struct Step {
    std::chrono::milliseconds at;
    const char* key;
    bool allowed;
  };
  const Step steps[] = {
      {0ms, "a", true},      {0ms, "a", true},     {0ms, "a", true},     {0ms, "a", false},  // the burst, then none
      {0ms, "b", true},                                                   // another key is not held up
      {999ms, "a", false},   {1000ms, "a", true},  {1000ms, "a", false},  // one per second
      {60000ms, "a", true},  {60000ms, "a", true}, {60000ms, "a", true}, {60000ms, "a", false},  // full again, not more
      {59000ms, "a", false},  // a clock going back adds nothing
  };
  for (const Step& step : steps)
    EXPECT_EQ(limiter.allow(step.key, start + step.at), step.allowed) << step.key << " at " << step.at.count() << " ms";
}

}  // namespace
}  // namespace mz::services
