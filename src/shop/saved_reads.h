// The shop's and the level's reads of saved counts and choices. A damaged or hand-edited store
// (a negative or absurd balance, an outfit number out of range, a colour nobody wrote) reads as a
// safe value with one warning per key and value in a run, however many components read it;
// nothing here writes, so the bad value stays where it is until a purchase or a choice
// replaces it.
#pragma once

#include <cstdint>
#include <string_view>

namespace mz::platform {
class PrefStore;
}

namespace mz::shop {

// Far above what the levels and the shop can pay out in years of play, and far enough below
// INT32_MAX that adding a bundle of hints cannot overflow.
inline constexpr int32_t kMostCount = 9'999'999;
inline constexpr int kOutfitCount = 5;  // the default outfit 0 and outfits 1 to 4 for sale

// Material indices of the specks colours, as "SpecksColor" names them.
enum SpecksIndex : int { kYellowSpecks = 0, kWhiteSpecks = 1, kBlueSpecks = 2 };
inline constexpr int kSpecksColourCount = 3;

// A balance ("TotalCoins", "TotalOneUseHints", "TotalLCHints"): outside 0 … kMostCount it is 0.
int32_t savedCount(const platform::PrefStore& prefs, std::string_view key);
// The outfit worn, "ClothNumber": 0 … 4, else the default outfit 0.
int32_t savedClothNumber(const platform::PrefStore& prefs);
// "Yellow" 0, "White" 1; "Blue" or no key 2; any other text (or kind) is blue too.
int savedSpecksIndex(const platform::PrefStore& prefs);

}  // namespace mz::shop
