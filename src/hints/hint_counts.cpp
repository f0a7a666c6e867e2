/*
 * Reads a stored hint count and limits the damage of a bad one.
 */
#include "hints/hint_counts.h"

#include <string>

#include "platform/core/log.h"
#include "platform/store/pref_store.h"

namespace mz::hints {

int readHintCount(const platform::PrefStore& prefs, std::string_view key, int& warned) {
  const int count = prefs.getInt(key);
  if (count >= 0 && count <= kMostHints) return count;
  // Reading -3 twice logs once; a following -4 logs again. Callers start `warned` at 0, a valid
  // count.
  if (count != warned) {
    platform::logWarning("Hint count out of range, taken as 0: " + std::string(key) + "=" + std::to_string(count));
    warned = count;
  }
  return 0;
}

}  // namespace mz::hints
