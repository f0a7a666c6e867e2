/*
 * Decides whether a key may make one more request, by topping up its bucket for the time passed
 * and then taking one token, under one mutex.
 */
#include "server/rate_limiter.h"

#include <algorithm>

namespace mz::services {
namespace {

constexpr size_t kBucketsBeforeSweep = 10000;

}  // namespace

RateLimiter::RateLimiter(int perMinute, int burst)
    : perSecond_(std::max(perMinute, 1) / 60.0), burst_(std::max(burst, 1)) {}

double RateLimiter::refilled(const Bucket& bucket, Clock::time_point now) const {
  const double seconds = std::chrono::duration<double>(now - bucket.updated).count();
  // At 120 a minute a bucket earns 2 tokens a second, so 3 seconds add 6, capped at the burst.
  return std::min(burst_, bucket.tokens + std::max(seconds, 0.0) * perSecond_);
}

void RateLimiter::forgetFullBuckets(Clock::time_point now) {
  // A full bucket equals a new key's, so dropping it changes no answer.
  std::erase_if(buckets_, [&](const auto& entry) { return refilled(entry.second, now) >= burst_; });
}

bool RateLimiter::allow(const std::string& key, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  if (buckets_.size() >= kBucketsBeforeSweep) forgetFullBuckets(now);
  auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst_, now});
  Bucket& bucket = it->second;
  if (!fresh) bucket.tokens = refilled(bucket, now);
  bucket.updated = std::max(bucket.updated, now);  // a clock going back earns nothing later
  if (bucket.tokens < 1.0) return false;
  bucket.tokens -= 1.0;
  return true;
}

}  // namespace mz::services
