#include "state/comfort_options.h"

#include <string>

#include "platform/core/log.h"
#include "platform/store/pref_store.h"
#include "state/pref_keys.h"

namespace mz::state {

namespace {

// `reported` keeps the warning to one per run however often the flag is read (every frame).
bool storedFlag(const platform::PrefStore& prefs, std::string_view key, bool& reported) {
  const int32_t stored = prefs.getInt(key);
  if (stored != 0 && stored != 1 && !reported) {
    reported = true;
    platform::logWarning(std::string(key) + " holds " + std::to_string(stored) + ", not a flag; read as 0");
  }
  return stored == 1;
}

}  // namespace

bool invertCameraDrag(const platform::PrefStore& prefs) {
  static bool reported = false;
  return storedFlag(prefs, kInvertCameraSett, reported);
}

bool reducedMotion(const platform::PrefStore& prefs) {
  static bool reported = false;
  return storedFlag(prefs, kReducedMotionSett, reported);
}

float cameraFlightStart(const platform::PrefStore& prefs) { return reducedMotion(prefs) ? 1.0f : 0.0f; }

}  // namespace mz::state
