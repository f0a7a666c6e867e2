// Stored counters are 32-bit; a sum that would leave that range stops at its edge instead of
// wrapping, so a huge balance read from the store cannot turn negative.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace mz::state {

inline int32_t saturate(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

inline int32_t saturatingAdd(int32_t total, int32_t amount) { return saturate(int64_t{total} + amount); }

}  // namespace mz::state
