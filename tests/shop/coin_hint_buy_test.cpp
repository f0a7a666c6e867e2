// Hints for coins: the bundles, the level-complete hint and the counters after every attempt.
#include "shop/coin_hint_buy.h"

#include <gtest/gtest.h>

#include "platform/ui/ui_text.h"
#include "shop_fixture.h"

namespace mz::shop {
namespace {

// Tests set the balance and hint counts in the prefs, buy through the shop and then compare prefs,
// labels and message bar.
class CoinHintBuyTest : public testing::ShopTest {
 protected:
  // Costs and labels are all assigned before start(), as the prices are written to their labels
  // during start-up. Of the cost labels only those for one hint, a hundred hints and the
  // level-complete hint are supplied.
  CoinHintBuy& openShop() {
    auto& shop = add<CoinHintBuy>("CoinHintBuy");
    shop.NotificationPopUp = popUp;
    shop.LcHintCost = 60;
    shop.Hint_1_Cost = 20;
    shop.Hint_3_Cost = 100;
    shop.Hint_10_Cost = 150;
    shop.Hint_25_Cost = 350;
    shop.Hint_50_Cost = 650;
    shop.Hint_100_Cost = 1200;
    shop.LcHintCostText = text("LcHintCostText");
    shop.Hint_1_CostText = text("Hint_1_CostText");
    shop.Hint_100_CostText = text("Hint_100_CostText");
    shop.ShopHintLC = text("ShopHintLC");
    shop.ShopHintOneUse = text("ShopHintOneUse");
    shop.ShopTotalCoins = text("ShopTotalCoins");
    start();
    return shop;
  }
  // Compares the labels with the raw stored numbers, so it suits only values that are shown as
  // stored. A balance of -5 is shown as 0 and needs a check of its own.
  void expectCounters(const CoinHintBuy& shop) {
    EXPECT_EQ(shop.ShopTotalCoins->text(), std::to_string(coins()));
    EXPECT_EQ(shop.ShopHintOneUse->text(), std::to_string(prefs().getInt(state::kTotalOneUseHints)));
    EXPECT_EQ(shop.ShopHintLC->text(), std::to_string(prefs().getInt(state::kTotalLCHints)));
  }
};

TEST_F(CoinHintBuyTest, ShowsThePricesAtStartUp) {
  const CoinHintBuy& shop = openShop();
  EXPECT_EQ(shop.Hint_1_CostText->text(), "20");
  EXPECT_EQ(shop.Hint_100_CostText->text(), "1200");
  EXPECT_EQ(shop.LcHintCostText->text(), "60");
}

TEST_F(CoinHintBuyTest, EachOfferPaysItsPriceForItsHints) {
  struct Case {
    const char* action;
    int32_t coinsBefore;
    int32_t coinsAfter;
    int32_t oneUseAfter;  // from 3
    int32_t lcAfter;      // from 1
    const char* bar;
  };
  // For 10 hints at 150, 500 coins leave 350 and 3 hints become 13. The refused rows are one coin
  // short of the price, 649 against 650 for instance, and must change neither coins nor hints.
  const Case cases[] = {
      {"Hint_1_Buy", 20, 0, 4, 1, "You Get 1 One Use Hints"},  // the plural, also for one
      {"Hint_3_Buy", 100, 0, 6, 1, "You Get 3 One Use Hints"},
      {"Hint_3_Buy", 99, 99, 3, 1, "You Don't Have Enough Coins"},
      {"Hint_10_Buy", 500, 350, 13, 1, "You Get 10 One Use Hints"},
      {"Hint_25_Buy", 350, 0, 28, 1, "You Get 25 One Use Hints"},
      {"Hint_50_Buy", 649, 649, 3, 1, "You Don't Have Enough Coins"},
      {"Hint_100_Buy", 1300, 100, 103, 1, "You Get 100 One Use Hints"},
      {"LC_HintBuy", 60, 0, 3, 2, "You Get 1 Level Complete Hints"},
      {"LC_HintBuy", 59, 59, 3, 1, "You Don't Have Enough Coins"},
  };
  // One shop serves all rows and is never started again, so each purchase has to read the balance
  // and counts afresh from the prefs.
  CoinHintBuy& shop = openShop();
  for (const Case& c : cases) {
    prefs().setInt(state::kTotalCoins, c.coinsBefore);
    prefs().setInt(state::kTotalOneUseHints, 3);
    prefs().setInt(state::kTotalLCHints, 1);
    prefs().setString(state::kShopItemName, "");
    // Cleared in each pass, so the single cloud save counted below belongs to this action; a
    // refused purchase saves too.
    log.clear();
    ASSERT_TRUE(shop.actions().call(c.action)) << c.action;
    EXPECT_EQ(coins(), c.coinsAfter) << c.action << " with " << c.coinsBefore;
    EXPECT_EQ(prefs().getInt(state::kTotalOneUseHints), c.oneUseAfter) << c.action << " with " << c.coinsBefore;
    EXPECT_EQ(prefs().getInt(state::kTotalLCHints), c.lcAfter) << c.action << " with " << c.coinsBefore;
    EXPECT_EQ(barText(), c.bar);
    EXPECT_EQ(log.count("SaveDataToCloud"), 1);
    EXPECT_FALSE(log.has("You only Have")) << "no log line for hints";
    expectCounters(shop);
  }
  // The fields keep the result of the last successful purchase of their kind. The final rows reset
  // the prefs to 3 and 1, yet 103 remains from the hundred hints and 2 from the level-complete
  // hint.
  EXPECT_EQ(shop.TotalOneUseHints, 103);
  EXPECT_EQ(shop.TotalLCHints, 2);
}

TEST_F(CoinHintBuyTest, ANegativeBalanceBuysNothingAndStaysAsItWas) {
  CoinHintBuy& shop = openShop();
  prefs().setInt(state::kTotalCoins, -5);
  prefs().setInt(state::kTotalOneUseHints, 3);
  shop.HintBuy(1);
  EXPECT_EQ(coins(), -5);
  EXPECT_EQ(prefs().getInt(state::kTotalOneUseHints), 3);
  EXPECT_EQ(barText(), "You Don't Have Enough Coins");
  EXPECT_EQ(shop.ShopTotalCoins->text(), "0");
  // A bad value is warned about once a run, however often it is read. Another test that stored -5
  // under this key earlier in the run would use up the warning, so the number must stay unique to
  // this test.
  EXPECT_EQ(log.count("Saved TotalCoins -5"), 1);
}

}  // namespace
}  // namespace mz::shop
