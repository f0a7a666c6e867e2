// Damaged or hand-edited saved values: the shop and the level show a safe value, warn once a run
// for each bad value and leave it alone. Each case uses values of its own, as the warnings are
// the whole run's.
#include "shop/saved_reads.h"

#include <gtest/gtest.h>

#include "platform/ui/ui_text.h"
#include "shop/coin_manager.h"
#include "shop/total_hints_manager.h"
#include "shop_fixture.h"

namespace mz::shop {
namespace {

using SavedReadsTest = testing::ShopTest;

TEST_F(SavedReadsTest, BadCountsReadAsZeroWithOneWarning) {
  struct Case {
    int32_t stored;
    int32_t read;
    bool warns;
  };
  // kMostCount is itself still valid, and one more is already read as 0. The two ends of the
  // 32-bit range check that the comparison holds for extreme values.
  const Case cases[] = {{0, 0, false},       {250, 250, false},         {kMostCount, kMostCount, false},
                        {-5, 0, true},       {kMostCount + 1, 0, true}, {INT32_MIN, 0, true},
                        {INT32_MAX, 0, true}};
  for (const Case& c : cases) {
    prefs().setInt(state::kTotalLCHints, c.stored);
    log.clear();
    // Read twice on purpose: the second read must give the same result without adding a second
    // warning to the log, which was cleared just before.
    EXPECT_EQ(savedCount(prefs(), state::kTotalLCHints), c.read) << c.stored;
    EXPECT_EQ(savedCount(prefs(), state::kTotalLCHints), c.read) << c.stored;
    EXPECT_EQ(log.count("Saved TotalLCHints"), c.warns ? 1 : 0) << c.stored;
    EXPECT_EQ(prefs().getInt(state::kTotalLCHints), c.stored) << "never written back";
  }
}

TEST_F(SavedReadsTest, AnOutfitOutOfRangeIsTheDefaultOutfit) {
  // Valid numbers run from 0, the default outfit, to 4, so -1 and 5 are the nearest values on
  // either side that must be refused.
  for (const int32_t stored : {-1, 5, 1000}) {
    prefs().setInt(state::kClothNumber, stored);
    log.clear();
    EXPECT_EQ(savedClothNumber(prefs()), 0) << stored;
    EXPECT_EQ(savedClothNumber(prefs()), 0) << stored;
    EXPECT_EQ(log.count("Saved ClothNumber"), 1) << stored;
    EXPECT_EQ(prefs().getInt(state::kClothNumber), stored);
  }
}

TEST_F(SavedReadsTest, AColourNobodyWroteIsBlue) {
  struct Case {
    const char* stored;
    int index;
    bool warns;
  };
  // The comparison is exact, so "yellow" is unknown and falls back to blue with a warning. A
  // stored "Blue" gives the same index but no warning, which is how the two cases are told apart.
  const Case cases[] = {{"Yellow", kYellowSpecks, false}, {"White", kWhiteSpecks, false},
                        {"Blue", kBlueSpecks, false},     {"yellow", kBlueSpecks, true},
                        {"", kBlueSpecks, true},          {"Purple", kBlueSpecks, true}};
  for (const Case& c : cases) {
    prefs().setString(state::kSpecksColor, c.stored);
    log.clear();
    EXPECT_EQ(savedSpecksIndex(prefs()), c.index) << c.stored;
    EXPECT_EQ(savedSpecksIndex(prefs()), c.index) << c.stored;
    EXPECT_EQ(log.count("Saved SpecksColor"), c.warns ? 1 : 0) << c.stored;
    EXPECT_EQ(prefs().getString(state::kSpecksColor), c.stored);
  }
  // A whole number under a key that normally holds text must also end in the fallback. Only the
  // result is checked here, not the log.
  prefs().setInt(state::kSpecksColor, 1);  // the wrong kind of value
  EXPECT_EQ(savedSpecksIndex(prefs()), kBlueSpecks);
}

TEST_F(SavedReadsTest, TheCountersShowTheSafeValues) {
  // -6 and not -5, which the hint purchase test already stores under this key: a repeated value
  // would find its one warning of the run used up.
  prefs().setInt(state::kTotalCoins, -6);
  // Above kMostCount, so the counter shows 0 and not the large number.
  prefs().setInt(state::kTotalOneUseHints, 2'000'000'000);
  prefs().setInt(state::kTotalLCHints, 4);
  auto& coinCounter = add<CoinManager>("CoinManager");
  coinCounter.TotalCoinsNum = text("TotalCoinsNum");
  auto& hintCounters = add<TotalHintsManager>("TotalHintsManager");
  hintCounters.TotalOneUseHints = text("TotalOneUseHints");
  hintCounters.TotalLCHints = text("TotalLCHints");
  // The labels must be in place by now, since start-up fills them.
  start();
  EXPECT_EQ(coinCounter.TotalCoinsNum->text(), "0");
  // The field holds the corrected number too, so code that reads it does not meet the negative
  // balance.
  EXPECT_EQ(coinCounter.TotalCoins, 0);
  EXPECT_EQ(hintCounters.TotalOneUseHints->text(), "0");
  EXPECT_EQ(hintCounters.TotalLCHints->text(), "4");
  // Storing a new balance is followed by an explicit CallUpdateText(), after which the label must
  // show 75: the earlier bad value leaves no trace in the counter.
  prefs().setInt(state::kTotalCoins, 75);
  coinCounter.CallUpdateText();
  EXPECT_EQ(coinCounter.TotalCoinsNum->text(), "75");
}

}  // namespace
}  // namespace mz::shop
