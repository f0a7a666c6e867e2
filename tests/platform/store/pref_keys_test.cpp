// The per-level and per-item key builders of the saved state.
#include "state/pref_keys.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Counts allocations while a test asks, to show that looking keys up allocates nothing. (GCC takes
// the free() in a replaced operator delete for a mismatch once it inlines the pair.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<bool> gCounting{false};
std::atomic<int> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The no-throw forms too, so that no library pairs this delete with another allocator's new.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace mz::state {
namespace {

struct LevelKeys {
  int level;
  const char* playedBefore;
  const char* bestStars;
  const char* bestMinuits;
  const char* bestSeconds;
};

TEST(PrefKeys, LevelKeysAreSpelledAsTheSavedDataExpects) {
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
    size_t characters = 0;
    for (int n = 1; n <= kLevelCount; ++n) {
      characters += levelPlayedBeforeKey(n).size() + levelBestStarsKey(n).size() + levelBestMinuitsKey(n).size() +
                    levelBestSecondsKey(n).size();
    }
    for (int n = 1; n <= kClothCount; ++n) characters += clothBoughtKey(n).size();
    for (int n = 1; n <= kSpecksCount; ++n) characters += specksBoughtKey(n).size();
    return characters;
  };
  const size_t first = lookUpAll();
  gAllocations = 0;
  gCounting = true;
  const size_t again = lookUpAll();
  gCounting = false;
  EXPECT_EQ(gAllocations.load(), 0);
  EXPECT_EQ(again, first);
}

}  // namespace
}  // namespace mz::state
