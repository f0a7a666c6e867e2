// Buying and wearing specks lights, the colour a level's specks wear and the light's switch.
#include <gtest/gtest.h>

#include "platform/render/light.h"
#include "platform/ui/ui_text.h"
#include "shop/ethan_specks_manager.h"
#include "shop/specks_light_manager.h"
#include "shop_fixture.h"

namespace mz::shop {
namespace {

// Checks the specks shop and the level's specks light through the saved state they share: the shop
// writes what was bought and which colour is worn, and a level component started later reads it.
// The helpers therefore build new components on each call, and the order of saving, building and
// starting decides what a component sees. Colours are compared exactly, channel by channel, which
// works because the expected values are whole numbers that are stored and not computed.
bool sameColor(const platform::Color& a, const platform::Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

class SpecksShopTest : public testing::ShopTest {
 protected:
  EthanSpecksManager& openShop() {
    auto& shop = add<EthanSpecksManager>("EthanSpecksManager");
    shop.NotificationPopUp = popUp;
    shop.EthanSpecksRenderer = &renderer("PreviewSpecks");
    shop.SpecksColorMaterial = specks;
    // Costs are indexed from 0 while the lights are numbered from 1, so light 1 costs 300 and
    // light 2 costs 450. The button arrays follow the same shift.
    shop.SpecksCosts = {300, 450};
    for (int i = 0; i < state::kSpecksCount; ++i) {
      shop.BuySpecksButtons[i] = button("BuySpecks" + std::to_string(i + 1));
      shop.ApplySpecksButtons[i] = button("WearSpecks" + std::to_string(i + 1));
    }
    shop.TotalCoinsShop = text("TotalCoinsShop");
    // Started last, so that the component finds its fields filled when it first runs.
    start();
    return shop;
  }
  // A level's specks light, its carrier hidden under an "On" switch, as the level builds it.
  SpecksLightManager& levelLight() {
    platform::SceneObject& carrier = engine->world().create("SpecksLightObject");
    auto& light = carrier.addComponent<platform::Light>(platform::LightType::Point);
    carrier.setActive(false);
    auto& manager = add<SpecksLightManager>("SpecksLightManager");
    manager.SpecksLight = &light;
    manager.SpecksLightObject = carrier.ref();
    manager.OnOffText = text("OnOffText");
    // The switch goes by this label, so it has to agree with the hidden carrier from the start:
    // "On" is what a press would do, not the present state.
    manager.OnOffText->setText("On");
    start();
    return manager;
  }
  // Dresses a new character on each call, so the result is the colour saved at this moment.
  platform::MaterialHandle levelSpecks() { return levelDresser().EthanSpecksRenderer->material; }
};

TEST_F(SpecksShopTest, AFreshInstallationWearsBlueAndCanBuyBothLights) {
  EthanSpecksManager& shop = openShop();
  for (int i = 0; i < state::kSpecksCount; ++i) {
    EXPECT_TRUE(shop.BuySpecksButtons[i]->interactable());
    EXPECT_FALSE(shop.ApplySpecksButtons[i]->interactable());
  }
  EXPECT_EQ(shop.EthanSpecksRenderer->material, specks[kBlueSpecks]);
  EXPECT_EQ(shop.n, kBlueSpecks);
  EXPECT_EQ(levelSpecks(), specks[kBlueSpecks]);
  // The colour channels are on a 0 to 255 scale while alpha is 1, so the expected value is written
  // the same way.
  EXPECT_TRUE(sameColor(levelLight().SpecksLight->color, {0.0f, 100.0f, 255.0f, 1.0f}));
}

TEST_F(SpecksShopTest, BuyingAtThePriceLeavesTheColourWorn) {
  struct Case {
    int32_t balance;
    bool bought;
  };
  // The two balances sit on either side of the price: 300 pays exactly and leaves 0, 299 is one
  // coin short and stays 299.
  for (const Case c : {Case{300, true}, Case{299, false}}) {
    prefs().setInt(state::kTotalCoins, c.balance);
    // The first round leaves the light bought, so the flag must be cleared before the second.
    prefs().setInt(state::specksBoughtKey(1), 0);
    // White is worn beforehand, so a purchase of yellow that also put it on would show in the
    // saved colour and in the preview.
    prefs().setString(state::kSpecksColor, "White");
    EthanSpecksManager& shop = openShop();
    log.clear();
    shop.BuySpecks(1);  // yellow, priced 300
    EXPECT_EQ(coins(), c.bought ? 0 : 299);
    EXPECT_EQ(prefs().getInt(state::specksBoughtKey(1)), c.bought ? 1 : 0);
    EXPECT_EQ(prefs().getString(state::kSpecksColor), "White");
    EXPECT_EQ(shop.EthanSpecksRenderer->material, specks[kWhiteSpecks]);
    // Index 0 belongs to light 1. A purchase swaps which of its two buttons can be pressed.
    EXPECT_EQ(shop.ApplySpecksButtons[0]->interactable(), c.bought);
    EXPECT_EQ(shop.BuySpecksButtons[0]->interactable(), !c.bought);
    EXPECT_EQ(barText(), c.bought ? "You Get New Specks Light" : "You Don't Have Enough Coins");
    EXPECT_EQ(shop.TotalCoinsShop->text(), c.bought ? "0" : "299");
    EXPECT_EQ(log.has("TotalCoins:You only Have299"), !c.bought);
  }
}

TEST_F(SpecksShopTest, WearingAColourWritesItAndTheLevelTakesIt) {
  struct Case {
    void (EthanSpecksManager::*wear)();
    const char* stored;
    const char* bar;
    int index;
    platform::Color light;
  };
  // The order matters: a fresh store means blue, then each case picks a colour other than the one
  // worn before it. Without that, the check that the running light keeps its old colour could not
  // hold.
  const Case cases[] = {
      {&EthanSpecksManager::ApplyYellow, "Yellow", "You Get Yellow Light Specks", kYellowSpecks, {255, 224, 49, 1}},
      {&EthanSpecksManager::ApplyWhite, "White", "You Get White Light Specks", kWhiteSpecks, {255, 255, 255, 1}},
      {&EthanSpecksManager::ApplyDefault, "Blue", "You Get Blue Light Specks", kBlueSpecks, {0, 100, 255, 1}},
  };
  EthanSpecksManager& shop = openShop();
  for (const Case& c : cases) {
    // Built before the colour is chosen, so it carries the previous one; the light built at the
    // end of the round takes the new one from the store.
    SpecksLightManager& light = levelLight();
    (shop.*c.wear)();
    EXPECT_EQ(prefs().getString(state::kSpecksColor), c.stored);
    EXPECT_EQ(barText(), c.bar);
    EXPECT_EQ(shop.EthanSpecksRenderer->material, specks[c.index]);
    EXPECT_FALSE(sameColor(light.SpecksLight->color, c.light)) << c.stored << ": the light keeps its start-up colour";
    EXPECT_EQ(levelSpecks(), specks[c.index]);
    EXPECT_TRUE(sameColor(levelLight().SpecksLight->color, c.light)) << c.stored;
  }
}

TEST_F(SpecksShopTest, TheSwitchPressedTwiceIsBackWhereItStarted) {
  SpecksLightManager& light = levelLight();
  // Held by reference because the carrier starts inactive and its own active flag is what the
  // switch changes.
  platform::SceneObject& carrier = *light.SpecksLightObject.get();
  light.LightSwitch();
  EXPECT_EQ(light.OnOffText->text(), "Off");
  EXPECT_TRUE(carrier.activeSelf());
  light.LightSwitch();
  EXPECT_EQ(light.OnOffText->text(), "On");
  EXPECT_FALSE(carrier.activeSelf());
  // The switch acts on the two labels it knows, so with any other text both the label and the
  // carrier must stay as they are.
  light.OnOffText->setText("Lamp");
  light.LightSwitch();
  EXPECT_EQ(light.OnOffText->text(), "Lamp") << "another label does nothing";
  EXPECT_FALSE(carrier.activeSelf());
}

}  // namespace
}  // namespace mz::shop
