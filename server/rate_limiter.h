// Per-key token buckets: each key may make `burst` requests at once and then `perMinute` a
// minute. The caller passes the time, so the limiter itself never reads a clock.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace mz::services {

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  // perMinute and burst of at least 1.
  RateLimiter(int perMinute, int burst);

  // Takes one request from `key`'s bucket; false when it is empty.
  bool allow(const std::string& key, Clock::time_point now);

 private:
  struct Bucket {
    double tokens = 0;
    Clock::time_point updated;
  };

  double refilled(const Bucket& bucket, Clock::time_point now) const;
  // Drops the buckets that are full again, so idle keys cost no memory.
  void forgetFullBuckets(Clock::time_point now);

  double perSecond_;
  double burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace mz::services
