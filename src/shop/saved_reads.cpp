#include "shop/saved_reads.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/store/pref_store.h"
#include "state/pref_keys.h"

namespace mz::shop {

int32_t SavedReads::count(const platform::PrefStore& prefs, std::string_view key) {
  const int32_t stored = prefs.getInt(key);
  if (stored >= 0 && stored <= kMostCount) return stored;
  warnOnce(key, std::to_string(stored), "0");
  return 0;
}

int32_t SavedReads::clothNumber(const platform::PrefStore& prefs) {
  const int32_t stored = prefs.getInt(state::kClothNumber);
  if (stored >= 0 && stored < kOutfitCount) return stored;
  warnOnce(state::kClothNumber, std::to_string(stored), "the default outfit 0");
  return 0;
}

int SavedReads::specksIndex(const platform::PrefStore& prefs) {
  if (!prefs.hasKey(state::kSpecksColor)) return kBlueSpecks;
  const std::string& stored = prefs.getString(state::kSpecksColor);
  if (stored == "Yellow") return kYellowSpecks;
  if (stored == "White") return kWhiteSpecks;
  if (stored != "Blue") warnOnce(state::kSpecksColor, "\"" + stored + "\"", "Blue");
  return kBlueSpecks;
}

void SavedReads::warnOnce(std::string_view key, std::string_view value, std::string_view shownAs) {
  std::string entry = std::string(key) + "=" + std::string(value);
  if (std::find(warned_.begin(), warned_.end(), entry) != warned_.end()) return;
  platform::logWarning("Saved " + std::string(key) + " " + std::string(value) + " is out of range; using " +
                       std::string(shownAs));
  warned_.push_back(std::move(entry));
}

}  // namespace mz::shop
