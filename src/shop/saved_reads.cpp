/*
 * Checks a saved value against its range or its known words at the moment it is read and falls
 * back when it fails: to 0 for a count or an outfit, to blue for the specks. A good value returns
 * before the warning code is reached.
 */
#include "shop/saved_reads.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/pref_store.h"
#include "state/pref_keys.h"

namespace mz::shop {

namespace {

// Reported once a run: a damaged value read every time a panel refreshes must not flood the log.
void warnOnce(std::string_view key, std::string_view value, std::string_view shownAs) {
  static std::vector<std::string> reported;  // "key=value"; grows only with bad values
  std::string entry = std::string(key) + "=" + std::string(value);
  if (std::find(reported.begin(), reported.end(), entry) != reported.end()) return;
  platform::logWarning("Saved " + std::string(key) + " " + std::string(value) + " is out of range; using " +
                       std::string(shownAs));
  reported.push_back(std::move(entry));
}

}  // namespace

int32_t savedCount(const platform::PrefStore& prefs, std::string_view key) {
  const int32_t stored = prefs.getInt(key);
  // Both ends are allowed: 9,999,999 is returned as it is, while 10,000,000 and -1 give 0.
  if (stored >= 0 && stored <= kMostCount) return stored;
  warnOnce(key, std::to_string(stored), "0");
  return 0;
}

int32_t savedClothNumber(const platform::PrefStore& prefs) {
  const int32_t stored = prefs.getInt(state::kClothNumber);
  // The upper end is excluded: 4 passes, 5 gives outfit 0.
  if (stored >= 0 && stored < kOutfitCount) return stored;
  warnOnce(state::kClothNumber, std::to_string(stored), "the default outfit 0");
  return 0;
}

int savedSpecksIndex(const platform::PrefStore& prefs) {
  // Tested first so that a missing key gives blue without a warning.
  if (!prefs.hasKey(state::kSpecksColor)) return kBlueSpecks;
  const std::string& stored = prefs.getString(state::kSpecksColor);
  if (stored == "Yellow") return kYellowSpecks;
  if (stored == "White") return kWhiteSpecks;
  // The match is exact: "yellow" in small letters ends up here, is logged and gives blue.
  if (stored != "Blue") warnOnce(state::kSpecksColor, "\"" + stored + "\"", "Blue");
  return kBlueSpecks;
}

}  // namespace mz::shop
