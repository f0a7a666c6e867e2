// The per-level and per-item key builders of the saved state.
#include "state/pref_keys.h"

#include <gtest/gtest.h>

#include "support/counting_allocator.h"

namespace mz::state {
namespace {

// Checks the key builders against spellings written out in full, then at the edges of their number
// ranges, and last for heap use through the counting allocator. The literals are deliberately not
// assembled from the number, since a builder and a test sharing one rule would change together and
// still agree.
struct LevelKeys {
  int level;
  const char* playedBefore;
  const char* bestStars;
  const char* bestMinuits;
  const char* bestSeconds;
};

TEST(PrefKeys, LevelKeysAreSpelledAsTheSavedDataExpects) {
  // Only the PlayedBefore key has an underscore after the number. Levels 1 and 25 are the ends of
  // the range, and 25 also covers two digits.
  const LevelKeys cases[] = {
      {1, "Level_1_PlayedBefore", "Level_1BestStars", "Level_1BestMinuits", "Level_1BestSeconds"},
      {7, "Level_7_PlayedBefore", "Level_7BestStars", "Level_7BestMinuits", "Level_7BestSeconds"},
      {25, "Level_25_PlayedBefore", "Level_25BestStars", "Level_25BestMinuits", "Level_25BestSeconds"},
  };
  for (const auto& keys : cases) {
    SCOPED_TRACE(keys.level);
    EXPECT_EQ(levelPlayedBeforeKey(keys.level), keys.playedBefore);
    EXPECT_EQ(levelBestStarsKey(keys.level), keys.bestStars);
    EXPECT_EQ(levelBestMinuitsKey(keys.level), keys.bestMinuits);
    EXPECT_EQ(levelBestSecondsKey(keys.level), keys.bestSeconds);
  }
}

TEST(PrefKeys, ItemKeysAreSpelledAsTheSavedDataExpects) {
  EXPECT_EQ(clothBoughtKey(1), "Cloth_1_Bought");
  EXPECT_EQ(clothBoughtKey(4), "Cloth_4_Bought");
  EXPECT_EQ(specksBoughtKey(1), "Specks_1_Bought");
  EXPECT_EQ(specksBoughtKey(2), "Specks_2_Bought");
}

TEST(PrefKeys, NumbersOutOfRangeGiveTheEmptyKey) {
  // 0 and 26 lie just outside levels 1 to 25; -1 shows that a negative number is also refused.
  for (int number : {-1, 0, 26}) {
    SCOPED_TRACE(number);
    EXPECT_EQ(levelPlayedBeforeKey(number), "");
    EXPECT_EQ(levelBestSecondsKey(number), "");
  }
  EXPECT_EQ(clothBoughtKey(0), "");
  EXPECT_EQ(clothBoughtKey(5), "");
  EXPECT_EQ(specksBoughtKey(3), "");
}

// Components look their keys up every frame: after a family's first look-up, none allocates.
TEST(PrefKeys, LookingKeysUpAllocatesNothing) {
  const auto lookUpAll = [] {
    // Summing the lengths uses every returned key and gives the two passes a result to compare.
    size_t characters = 0;
    for (int n = 1; n <= kLevelCount; ++n) {
      characters += levelPlayedBeforeKey(n).size() + levelBestStarsKey(n).size() + levelBestMinuitsKey(n).size() +
                    levelBestSecondsKey(n).size();
    }
    for (int n = 1; n <= kClothCount; ++n) characters += clothBoughtKey(n).size();
    for (int n = 1; n <= kSpecksCount; ++n) characters += specksBoughtKey(n).size();
    return characters;
  };
  // This pass must come before the first reading, because a family's first look-up may allocate.
  const size_t first = lookUpAll();
  const long before = mz::testing::allocationsSoFar();
  const size_t again = lookUpAll();
  EXPECT_EQ(mz::testing::allocationsSoFar() - before, 0);
  EXPECT_EQ(again, first);
}

}  // namespace
}  // namespace mz::state
