// Reading a hint count from the store: a negative or absurd count, as from a damaged store,
// counts as none, is logged once and never written back.
#pragma once

#include <string_view>

namespace mz::platform {
class PrefStore;
}

namespace mz::hints {

// More hints than anyone could buy or be given.
inline constexpr int kMostHints = 1'000'000;

// The count under `key`, or 0 when it lies outside 0..kMostHints. `warned` holds the bad value
// logged last, so that the same value is logged only once.
int readHintCount(const platform::PrefStore& prefs, std::string_view key, int& warned);

}  // namespace mz::hints
