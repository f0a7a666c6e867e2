/*
 * Draws 32-bit values from a 64-bit state, seeded from the system's random device until setSeed
 * fixes the sequence.
 */
#include "platform/core/random.h"

#include <random>

namespace mz::platform {

Random::Random() {
  std::random_device device;
  setSeed((static_cast<uint64_t>(device()) << 32) ^ device());
}

// PCG32: small, fast and the same sequence on every platform.
void Random::setSeed(uint64_t seed) {
  state_ = 0;
  // The increment must be odd for the state to run through its full period.
  increment_ = (seed << 1u) | 1u;
  next();
  state_ += seed;
  next();
}

uint64_t Random::next() {
  const uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + increment_;
  const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<uint32_t>(old >> 59u);
  // The mask turns a shift by 32, undefined in C++, into 0 when rot is 0.
  return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

int Random::range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
  // Rejection keeps every value equally likely.
  const uint32_t limit = static_cast<uint32_t>(-span) % span;
  uint32_t value = 0;
  // For a span of 6, limit is 4: redrawing 0 to 3 leaves 4294967292 values, a multiple of 6.
  do {
    value = static_cast<uint32_t>(next());
  } while (value < limit);
  return static_cast<int>(static_cast<int64_t>(min) + value % span);
}

// 24 bits fit a float exactly, so the result stays below 1.
float Random::unit() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }

}  // namespace mz::platform
