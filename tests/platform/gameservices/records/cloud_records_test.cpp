/*
 * Checks how saved variables are merged between devices and the cloud. Each variable follows one
 * of two policies: a latest record keeps the write with the newer time, while a currency keeps
 * gains and losses for each device and adds them to the default. The first tests trace small cases
 * by hand, through setRecordValue, a merge and recordValue. The last one plays random histories of
 * writes, resets and syncs, and checks that the outcome does not depend on the order, grouping or
 * repetition of merges.
 */
#include "platform/gameservices/records/cloud_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "platform/gameservices/records/cloud_variables.h"

namespace mz::gameservices {
namespace {

// These are positions in the cloudVariables() table, which also index CloudRecords; the first test
// ties them to their names.
constexpr size_t kGamePlayedBefore = 0;
constexpr size_t kTotalCoins = 1;
constexpr size_t kTotalOneUseHints = 2;

TEST(CloudVariables, AreTheThirtySixMirroredKeysWithTheirPoliciesAndDefaults) {
  const auto table = cloudVariables();
  EXPECT_EQ(table[kGamePlayedBefore].name, "GamePlayedBefore");
  EXPECT_EQ(table[kTotalCoins].name, "TotalCoins");
  EXPECT_EQ(table[kTotalCoins].policy, CloudPolicy::Currency);
  EXPECT_EQ(table[kTotalCoins].defaultValue, 250);
  EXPECT_EQ(table[4].name, "TotalEnergyStars");
  EXPECT_EQ(table[4].defaultValue, 1);
  EXPECT_EQ(table[10].name, "Specks_2_Bought");
  EXPECT_EQ(table[35].name, "Level_25_PlayedBefore");
  EXPECT_EQ(std::count_if(table.begin(), table.end(), [](const auto& v) { return v.policy == CloudPolicy::Currency; }),
            1);
  // In both level entries checked here the index is the level number plus 10: level 7 is at 17 and
  // level 25 at 35.
  EXPECT_EQ(cloudVariableIndex("Level_7_PlayedBefore"), 17u);
  // Lookup is exact in case, and a name past the last level gives no index instead of a nearby
  // one.
  EXPECT_FALSE(cloudVariableIndex("totalcoins"));
  EXPECT_FALSE(cloudVariableIndex("Level_26_PlayedBefore"));
}

TEST(LatestPolicy, NewerWriteWinsAndEqualTimesGoToTheCloud) {
  const LatestRecord older{5, 100};
  const LatestRecord newer{7, 200};
  EXPECT_EQ(mergeLatest(older, newer), newer);
  EXPECT_EQ(mergeLatest(newer, older), newer);
  // Both times are 300, so time cannot decide; the second argument, the cloud's side, gives the 2.
  EXPECT_EQ(mergeLatest(LatestRecord{1, 300}, LatestRecord{2, 300}).value, 2);
}

// Both start from the default of 250, so the writes are gains of 100 and 50, and the merged value
// is 250 + 100 + 50 = 400. Keeping only the later or the larger write would lose one of the gains.
TEST(CurrencyPolicy, CoinsEarnedOnTwoDevicesAddUp) {
  CloudRecord first;
  CloudRecord second;
  setRecordValue(kTotalCoins, first, 350, 1, "first");
  setRecordValue(kTotalCoins, second, 300, 1, "second");
  CloudRecord cloud;
  // The cloud takes in both devices before either reads it back; if first merged earlier, it would
  // miss the second's 50 and read 350.
  cloud.currency = mergeCurrency(first.currency, cloud.currency);
  cloud.currency = mergeCurrency(second.currency, cloud.currency);
  first.currency = mergeCurrency(first.currency, cloud.currency);
  second.currency = mergeCurrency(second.currency, cloud.currency);
  EXPECT_EQ(recordValue(kTotalCoins, first), 400);
  EXPECT_EQ(recordValue(kTotalCoins, second), 400);
}

TEST(CurrencyPolicy, SpendingOnTwoDevicesNeverGoesBelowZeroAndReadsBackWhatWasSet) {
  CloudRecord first;
  CloudRecord second;
  setRecordValue(kTotalCoins, first, 0, 1, "first");    // lost 250
  setRecordValue(kTotalCoins, second, 0, 1, "second");  // lost 250 too
  // The two losses add up to 500 against a default of 250. The sum is -250, but it reads as 0.
  CloudRecord merged;
  merged.currency = mergeCurrency(first.currency, second.currency);
  EXPECT_EQ(recordValue(kTotalCoins, merged), 0);
  // A gain of just 30 on top of that sum would still read 0, so the write has to make up the
  // hidden shortfall as well.
  setRecordValue(kTotalCoins, merged, 30, 2, "first");
  EXPECT_EQ(recordValue(kTotalCoins, merged), 30);
}

TEST(ResetPolicy, AResetBeatsTalliesThatHadNotHeardOfItAndLatestGoesBackToDefault) {
  CloudRecord coins;
  setRecordValue(kTotalCoins, coins, 900, 1, "first");
  CloudRecord reset = coins;
  resetRecord(kTotalCoins, reset, 2);
  EXPECT_EQ(recordValue(kTotalCoins, reset), 250);
  // The old tally holds a gain of 650 from before the reset. Merging it back in must leave 250,
  // not bring back 900.
  EXPECT_EQ(recordValue(kTotalCoins, CloudRecord{.currency = mergeCurrency(coins.currency, reset.currency)}), 250);

  CloudRecord hints;
  setRecordValue(kTotalOneUseHints, hints, 40, 10, "first");
  CloudRecord resetHints = hints;
  resetRecord(kTotalOneUseHints, resetHints, 11);
  // For a latest record a reset acts as a write of the default at its own time: time 11 beats time
  // 10, so 3 replaces 40.
  EXPECT_EQ(recordValue(kTotalOneUseHints, CloudRecord{.latest = mergeLatest(hints.latest, resetHints.latest)}), 3);
}

// Random histories of several devices, each writing, resetting and syncing with another; every
// write carries a time of its own (devices' clocks may run behind each other, never repeat).
class RandomHistories {
 public:
  // The times 1 to 60 are shuffled, so a later operation may carry an earlier time, yet no two
  // operations share one. A seed fixes the whole history, which lets a failure be replayed.
  explicit RandomHistories(uint32_t seed) : random_(seed) {
    times_.resize(kOps);
    std::iota(times_.begin(), times_.end(), 1);
    std::shuffle(times_.begin(), times_.end(), random_);
  }

  // Returns a copy of the acting device's records after each operation, 60 in all, so the merges
  // are tried on early, half-synced and late states alike.
  std::vector<CloudRecords> play() {
    std::vector<CloudRecords> devices(kDevices);
    std::vector<CloudRecords> seen;
    for (size_t op = 0; op < kOps; ++op) {
      const size_t d = pick(kDevices);
      const size_t variable = pick(kCloudVariableCount) % 3;  // the currency and two latest ones
      // Of six equally likely outcomes one resets, one syncs and the other four write, so most
      // operations leave something to merge.
      switch (pick(6)) {
        case 0:
          resetRecord(variable, devices[d][variable], times_[op]);
          break;
        case 1:
          // The sync goes one way: only device d changes. The other pick may be d itself, which
          // makes it a merge with its own state.
          devices[d] = mergeRecords(devices[d], devices[pick(kDevices)]);
          break;
        default:
          // The name depends on the device alone, so a device always adds to its own currency
          // tally and never to another's.
          setRecordValue(variable, devices[d][variable], static_cast<int32_t>(pick(600)), times_[op],
                         "device-" + std::to_string(d));
      }
      seen.push_back(devices[d]);
    }
    return seen;
  }

  // Both bounds of the distribution are inclusive, hence the minus one. The argument must be at
  // least 1, since 0 would wrap round to the largest size_t.
  size_t pick(size_t below) { return std::uniform_int_distribution<size_t>(0, below - 1)(random_); }

 private:
  static constexpr size_t kDevices = 4;
  static constexpr size_t kOps = 60;
  std::mt19937 random_;
  std::vector<int64_t> times_;
};

// Devices may sync in any order, through one another and more than once. These three laws are what
// make them agree in the end; 200 seeds with 20 triples each give 4000 checks of each law.
TEST(MergeProperty, CommutativeAssociativeAndIdempotentOverRandomHistories) {
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    RandomHistories histories(seed);
    const std::vector<CloudRecords> states = histories.play();
    for (int trial = 0; trial < 20; ++trial) {
      const CloudRecords& a = states[histories.pick(states.size())];
      const CloudRecords& b = states[histories.pick(states.size())];
      const CloudRecords& c = states[histories.pick(states.size())];
      ASSERT_EQ(mergeRecords(a, b), mergeRecords(b, a)) << "seed " << seed;
      ASSERT_EQ(mergeRecords(mergeRecords(a, b), c), mergeRecords(a, mergeRecords(b, c))) << "seed " << seed;
      ASSERT_EQ(mergeRecords(a, a), a) << "seed " << seed;
    }
  }
}

}  // namespace
}  // namespace mz::gameservices
