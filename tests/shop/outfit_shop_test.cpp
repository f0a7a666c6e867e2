// Buying and wearing outfits in the shop, the tabs, and the outfit a level's character wears.
#include <gtest/gtest.h>

#include "platform/ui/ui_text.h"
#include "shop/area_selection_buttons.h"
#include "shop/ethan_outfit_manager.h"
#include "shop_fixture.h"

namespace mz::shop {
namespace {

// The prefs link the parts under test: the shop reads and writes the outfit number there, and the
// level's character is dressed from it.
class OutfitShopTest : public testing::ShopTest {
 protected:
  // Prefs that the shop should find must be written before this call, as start() sets the buttons
  // and the preview from them.
  EthanOutfitManager& openShop() {
    auto& shop = add<EthanOutfitManager>("EthanOutfitManager");
    shop.NotificationPopUp = popUp;
    shop.EthanBodyRenderer = &renderer("PreviewBody");
    shop.Clothes = clothes;
    // Costs and buttons are counted from 0 but outfits from 1, so outfit 2 costs ClothCosts[1],
    // which is 250. The materials have the default outfit at index 0, so there the outfit number
    // is the index itself.
    shop.ClothCosts = {100, 250, 400, 800};
    for (int i = 0; i < state::kClothCount; ++i) {
      shop.BuyClothButtons[i] = button("Buy" + std::to_string(i + 1));
      shop.ApplyClothButtons[i] = button("Wear" + std::to_string(i + 1));
    }
    shop.TotalCoinsShop = text("TotalCoinsShop");
    start();
    return shop;
  }
  // The body a level's character wears once the level has started.
  platform::MaterialHandle levelBody() { return levelDresser().EthanBodyRenderer->material; }
};

TEST_F(OutfitShopTest, AFreshInstallationCanBuyEveryOutfitAndWearNone) {
  EthanOutfitManager& shop = openShop();
  for (int i = 0; i < state::kClothCount; ++i) {
    EXPECT_TRUE(shop.BuyClothButtons[i]->interactable()) << i + 1;
    EXPECT_FALSE(shop.ApplyClothButtons[i]->interactable()) << i + 1;
  }
  EXPECT_EQ(shop.EthanBodyRenderer->material, clothes[0]);
}

// 7 stands for any odd stored value and 1 for the regular flag. The two buttons of an outfit are
// always opposites: owned can be worn, not owned can be bought.
TEST_F(OutfitShopTest, AnyFlagOtherThanZeroCountsAsBought) {
  prefs().setInt(state::clothBoughtKey(2), 7);
  prefs().setInt(state::clothBoughtKey(4), 1);
  EthanOutfitManager& shop = openShop();
  for (int i = 1; i <= state::kClothCount; ++i) {
    const bool owned = i == 2 || i == 4;
    EXPECT_EQ(shop.ApplyClothButtons[i - 1]->interactable(), owned) << i;
    EXPECT_EQ(shop.BuyClothButtons[i - 1]->interactable(), !owned) << i;
  }
}

TEST_F(OutfitShopTest, ExactlyThePriceBuysAndOneCoinShortIsRefused) {
  struct Case {
    int32_t balance;
    bool bought;
    int32_t left;
    const char* bar;
  };
  const Case cases[] = {{250, true, 0, "You Get New Outfit"}, {249, false, 249, "You Don't Have Enough Coins"}};
  for (const Case& c : cases) {
    // All three values are reset, since the first row leaves outfit 2 bought and chosen. The shop
    // opened next reads them in its start-up.
    prefs().setInt(state::kTotalCoins, c.balance);
    prefs().setInt(state::clothBoughtKey(2), 0);
    prefs().setInt(state::kClothNumber, 0);
    EthanOutfitManager& shop = openShop();
    log.clear();
    shop.BuyCloth(2);  // priced 250
    EXPECT_EQ(coins(), c.left) << c.balance;
    EXPECT_EQ(prefs().getInt(state::clothBoughtKey(2)), c.bought ? 1 : 0);
    EXPECT_EQ(prefs().getInt(state::kClothNumber), c.bought ? 2 : 0) << "a purchase is the levels' outfit at once";
    EXPECT_EQ(shop.BuyClothButtons[1]->interactable(), !c.bought);
    EXPECT_EQ(shop.ApplyClothButtons[1]->interactable(), c.bought);
    EXPECT_EQ(barText(), c.bar);
    EXPECT_EQ(shop.TotalCoinsShop->text(), std::to_string(c.left));
    // The refusal alone writes this line, with no blank between the words and the number. With 250
    // coins the purchase goes through and the line must be absent.
    EXPECT_EQ(log.has("TotalCoins:You only Have249"), !c.bought);
    EXPECT_EQ(log.count("SaveDataToCloud"), 1);
  }
}

TEST_F(OutfitShopTest, AnOutfitBoughtButNotWornLeavesThePreviewAndDressesTheNextLevel) {
  prefs().setInt(state::kClothNumber, 1);
  prefs().setInt(state::clothBoughtKey(1), 1);
  prefs().setInt(state::kTotalCoins, 1000);
  EthanOutfitManager& shop = openShop();
  // Outfit 3 costs 400 of the 1000 coins. Buying stores 3 as the outfit number, which the level
  // then reads, while the preview and the shop's own ClothNumber stay at 1 until ApplyCloth() is
  // called.
  shop.BuyCloth(3);
  EXPECT_EQ(shop.EthanBodyRenderer->material, clothes[1]);
  EXPECT_EQ(shop.ClothNumber, 1);
  EXPECT_EQ(levelBody(), clothes[3]);
}

TEST_F(OutfitShopTest, WearingShowsOutfitChangedAloneAndDressesPreviewAndLevel) {
  prefs().setInt(state::kClothNumber, 3);
  EthanOutfitManager& shop = openShop();
  EXPECT_EQ(shop.EthanBodyRenderer->material, clothes[3]);
  // Starting from outfit 3, both steps are real changes. 4 is the last outfit and 0 goes back to
  // the default one, which has no buttons of its own.
  for (int k : {4, 0}) {
    shop.ApplyCloth(k);
    EXPECT_EQ(prefs().getInt(state::kClothNumber), k);
    EXPECT_EQ(shop.EthanBodyRenderer->material, clothes[k]);
    EXPECT_EQ(barText(), "Outfit Changed");
    EXPECT_EQ(levelBody(), clothes[k]);
  }
}

TEST_F(OutfitShopTest, TheTabsShowOneAreaAndOfferTheOther) {
  auto& tabs = add<AreaSelectionButtons>("AreaSelectionButtons");
  tabs.ClothesAreaButton = button("ClothesAreaButton");
  tabs.SpecksAreaButton = button("SpecksAreaButton");
  tabs.ClothesAreaPannel = engine->world().create("ClothesAreaPannel").ref();
  tabs.SpecksAreaPannel = engine->world().create("SpecksAreaPannel").ref();
  // The second true presses the clothes tab when its area is already open, which must change
  // nothing. The loop variable hides the fixture's array of materials, which has the same name.
  for (bool clothes : {false, true, true}) {
    clothes ? tabs.OnClothesAreaButtonPressed() : tabs.OnSpecksAreaButtonPressed();
    // The tab of the open area is the one that cannot be pressed.
    EXPECT_EQ(tabs.ClothesAreaButton->interactable(), !clothes);
    EXPECT_EQ(tabs.SpecksAreaButton->interactable(), clothes);
    EXPECT_EQ(tabs.ClothesAreaPannel->activeSelf(), clothes);
    EXPECT_EQ(tabs.SpecksAreaPannel->activeSelf(), !clothes);
  }
}

}  // namespace
}  // namespace mz::shop
