// The game's one random source: uniform integers in [min, max), seedable for tests and scripts.
#pragma once

#include <cstdint>

namespace mz::platform {

class Random {
 public:
  Random();  // seeded from the operating system: every run differs
  explicit Random(uint64_t seed) { setSeed(seed); }

  void setSeed(uint64_t seed);
  // Uniform in [min, max), max excluded; returns min when max <= min.
  int range(int min, int maxExclusive);
  // Uniform in [0, 1).
  float unit();

  // The whole state, so that a recorded run can continue the same sequence.
  struct State {
    uint64_t state = 0;
    uint64_t increment = 0;
  };
  State state() const { return {state_, increment_}; }
  void restore(State state) {
    state_ = state.state;
    increment_ = state.increment | 1u;
  }

 private:
  uint64_t next();
  uint64_t state_ = 0;
  uint64_t increment_ = 0;
};

}  // namespace mz::platform
