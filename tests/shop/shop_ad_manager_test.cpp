// The shop's rewarded offers against the house-ad network: one offer pending at a time, each grant
// and its message, and every way an offer can end without a grant bringing all four back.
#include "shop/shop_ad_manager.h"

#include <gtest/gtest.h>

#include "platform/ads/house_ad_network.h"
#include "platform/ui/ui_text.h"
#include "shop_fixture.h"

namespace mz::shop {
namespace {

using Offer = ShopAdManager::Offer;

// Drives a ShopAdManager by the action names its buttons use and checks what the player would see
// and own afterwards. A simulated ad network plays the other side: a press starts a load, frames
// carry the answer back, and the test then watches or closes the overlay. The outcome is read from
// the saved balances, the button labels and the ad's handler counts. Fields have to be wired
// before start(), and events arrive only as frames run, so each check depends on how many frames
// came before it.
class ShopAdManagerTest : public testing::ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    // settings() hands back a reference, so this resets the network in place; the latency has to
    // be set after it or it would be reset as well.
    ads().settings() = {};
    ads().settings().latencySeconds = 0.5;
    manager = &add<ShopAdManager>("ShopAdManager");
    manager->NotificationPopUp = popUp;
    // buttonField points into the manager itself, so this assignment wires the component's own
    // field. It needs the manager to be set already.
    for (Offer offer : kOffers) *buttonField(offer) = watchAdButton(offer);
    manager->ShopTotalCoins = text("ShopTotalCoins");
    manager->ShopTotalEnergyStars = text("ShopTotalEnergyStars");
    manager->ShopHintLC = text("ShopHintLC");
    manager->ShopHintOneUse = text("ShopHintOneUse");
    start();
  }

  platform::HouseAdNetwork& ads() { return *engine->houseAds(); }
  ShopAdManager::Button* buttonField(Offer offer) {
    // The table is indexed by the Offer value, so its order must follow the enum, as must that of
    // kOffers and kPresses. A swapped pair would press one offer and check another.
    ShopAdManager::Button ShopAdManager::*const fields[] = {
        &ShopAdManager::GetCoinButton, &ShopAdManager::GetEnergyStarButton, &ShopAdManager::GetLCHintButton,
        &ShopAdManager::GetOneUseHintButton};
    return &(manager->*fields[offer]);
  }
  Button watchAdButton(Offer offer) {
    return platform::ui::button(*canvas, "Offer" + std::to_string(offer), "Watch Ad", platform::ui::ButtonStyle::Play,
                                {})
        .getComponent<platform::UiButton>();
  }
  platform::UiButton& button(Offer offer) { return *buttonField(offer)->get(); }
  std::string labelOf(Offer offer) {
    return button(offer).object().findComponentInChildren<platform::UiText>()->text();
  }
  // Past the latency, and one frame more for the loaded event to be delivered.
  void load() { engine.frames(static_cast<int>(ads().settings().latencySeconds * 60.0) + 2); }
  // The action is called by name and does not go through the button. An ASSERT in a helper ends
  // only the helper, so after a failed press the test itself runs on.
  void press(Offer offer) { ASSERT_TRUE(manager->actions().call(kPresses[offer])); }

  // The text passed in names how the offer ended and appears in each failure message. Handler
  // counts of zero show that the manager has let go of the shared ad object, so that the next
  // offer starts without leftovers from this one.
  void expectIdle(const char* after) {
    for (Offer offer : kOffers) {
      EXPECT_TRUE(button(offer).interactable()) << after << ": offer " << offer;
      EXPECT_EQ(labelOf(offer), "Watch Ad") << after << ": offer " << offer;
    }
    EXPECT_FALSE(manager->pending()) << after;
    EXPECT_EQ(ads().rewardBasedVideoAd().loaded.handlerCount(), 0u) << after;
    EXPECT_EQ(ads().rewardBasedVideoAd().rewarded.handlerCount(), 0u) << after;
    EXPECT_EQ(ads().rewardBasedVideoAd().closed.handlerCount(), 0u) << after;
  }
  int saved(std::string_view key) { return prefs().getInt(key); }

  static constexpr Offer kOffers[] = {ShopAdManager::kCoins, ShopAdManager::kEnergyStar, ShopAdManager::kLCHint,
                                      ShopAdManager::kOneUseHint};
  static constexpr const char* kPresses[] = {"GetCoinsButtonClicked", "GetEnergyStarButtonClicked",
                                             "GetLCHintButtonClicked", "GetOneUseHintButtonClicked"};
  ShopAdManager* manager = nullptr;
};

// Each round ends with the offers idle again, which lets the next press start from the same state
// without a new scene.
TEST_F(ShopAdManagerTest, APressDisablesAllFourAndLabelsOnlyThePressedOneUntilTheClose) {
  for (Offer pressed : kOffers) {
    press(pressed);
    for (Offer offer : kOffers) {
      EXPECT_FALSE(button(offer).interactable()) << "pressed " << pressed << ", offer " << offer;
      EXPECT_EQ(labelOf(offer), offer == pressed ? "Loading..." : "Watch Ad") << "pressed " << pressed;
    }
    // A second press while one is pending (a scripted call past the disabled buttons) changes nothing.
    press(ShopAdManager::kCoins);
    EXPECT_EQ(labelOf(pressed), "Loading...");
    // With a latency of 0.5 s this runs 0.5 * 60 + 2 = 32 frames.
    load();
    ASSERT_TRUE(ads().overlayShown()) << "pressed " << pressed;
    // Closed without being watched, so the round ends with no reward; the one frame after it
    // delivers the close event.
    ads().closeShowing();
    engine.frames(1);
    expectIdle("a close");
  }
}

// Each offer watched to its end: its grant, its message with a cloud save, the four counters; the
// grant is in the store a frame before the close comes.
TEST_F(ShopAdManagerTest, EachWatchedOfferGrantsItsAmountOnceWithItsMessage) {
  // The key names the saved balance that the grant is added to, and bar is the exact message
  // expected.
  struct Case {
    Offer offer;
    std::string_view key;
    int grant;
    const char* bar;
  };
  const Case cases[] = {
      {ShopAdManager::kCoins, state::kTotalCoins, 25, "You Get 25 Coins"},
      {ShopAdManager::kEnergyStar, state::kTotalEnergyStars, 1, "You Get 1 EnergyStar"},
      {ShopAdManager::kLCHint, state::kTotalLCHints, 1, "You Get 1 Level Complete Hints"},
      {ShopAdManager::kOneUseHint, state::kTotalOneUseHints, 2, "You Get 2 One Use Hints"},
  };
  for (const Case& c : cases) {
    // The balances are written again for each offer because the store outlives the round. The coin
    // offer, for instance, has to go from 100 to 125.
    prefs().setInt(state::kTotalCoins, 100);
    prefs().setInt(state::kTotalEnergyStars, 3);
    prefs().setInt(state::kTotalLCHints, 4);
    prefs().setInt(state::kTotalOneUseHints, 5);
    const int before = saved(c.key);
    // Emptied so that the cloud-save count below covers this offer alone.
    log.clear();
    press(c.offer);
    load();
    // Watching and closing happen back to back, yet the two events come in separate frames: the
    // first frame pays the reward, the second brings the close that ends the offer.
    ASSERT_TRUE(ads().watchShowing());
    ads().closeShowing();
    engine.frames(1);
    EXPECT_EQ(saved(c.key), before + c.grant) << c.bar;
    EXPECT_TRUE(manager->pending()) << "the close comes a frame after the reward";
    engine.frames(1);
    // Read again after the close, so a grant paid by both the reward and the close would show as
    // twice the amount.
    EXPECT_EQ(saved(c.key), before + c.grant) << "paid once: " << c.bar;
    EXPECT_EQ(barText(), c.bar);
    EXPECT_EQ(log.count("SaveDataToCloud"), 1) << c.bar;
    // All four counters are compared with the store, the three that did not change included.
    EXPECT_EQ(manager->ShopTotalCoins->text(), std::to_string(saved(state::kTotalCoins)));
    EXPECT_EQ(manager->ShopTotalEnergyStars->text(), std::to_string(saved(state::kTotalEnergyStars)));
    EXPECT_EQ(manager->ShopHintLC->text(), std::to_string(saved(state::kTotalLCHints)));
    EXPECT_EQ(manager->ShopHintOneUse->text(), std::to_string(saved(state::kTotalOneUseHints)));
    expectIdle(c.bar);
  }
}

TEST_F(ShopAdManagerTest, AnEarlyCloseGrantsNothingAndBringsTheOffersBack) {
  for (Offer offer : kOffers) {
    prefs().setInt(state::kTotalOneUseHints, 5);
    prefs().setInt(state::kTotalCoins, 100);
    press(offer);
    load();
    ads().closeShowing();
    // Two frames are what a reward and a close need in the watched case, so a wrongly sent reward
    // would have arrived by now.
    engine.frames(2);
    EXPECT_EQ(saved(state::kTotalOneUseHints), 5) << "offer " << offer;
    EXPECT_EQ(saved(state::kTotalCoins), 100) << "offer " << offer;
    EXPECT_FALSE(bar->activeSelf()) << "no message for nothing";
    expectIdle("an early close");
  }
}

// A load without an ad shows nothing and leaves all four offers usable again, also one that never
// answers and runs into the timeout, and with the player's switch off.
TEST_F(ShopAdManagerTest, AnOfferWithoutAnAdComesBackWithWatchAd) {
  struct Case {
    const char* name;
    platform::HouseAdSettings settings;
    int frames;  // of 1/8 s until the answer is delivered
  };
  platform::HouseAdSettings noFill, failing, slow, off;
  noFill.fill = false;
  failing.fail = true;
  slow.latencySeconds = 40.0;
  slow.timeoutSeconds = 15.0;
  off.switchedOff = true;
  // Frame counts follow from the 1/8 s step. The timeout of 15 s takes 120 frames and its answer
  // one more, hence 121; the latency of 40 s would need 320, so it is the timeout that ends this
  // load.
  const Case cases[] = {{"no fill", noFill, 9}, {"failure", failing, 9}, {"timeout", slow, 121}, {"off", off, 2}};
  for (const Case& c : cases) {
    // Replaces the settings as a whole, including the 0.5 s latency from SetUp.
    ads().settings() = c.settings;
    prefs().setInt(state::kTotalEnergyStars, 3);
    press(ShopAdManager::kEnergyStar);
    EXPECT_EQ(labelOf(ShopAdManager::kEnergyStar), "Loading...") << c.name;
    // Stops one frame short of the answer, so the pair of checks pins the exact frame in which the
    // offer ends.
    engine.frames(c.frames - 1, 0.125);
    EXPECT_TRUE(manager->pending()) << c.name << ": not before the answer";
    engine.frames(1, 0.125);
    EXPECT_FALSE(ads().overlayShown()) << c.name;
    EXPECT_EQ(saved(state::kTotalEnergyStars), 3) << c.name;
    expectIdle(c.name);
  }
}

TEST_F(ShopAdManagerTest, LeavingTheSceneWithAnOfferPendingDetachesItsHandlers) {
  press(ShopAdManager::kLCHint);
  // Only the press has happened and no frame has passed, so the load is still unanswered and the
  // handlers are attached when the manager goes.
  engine->world().destroy(manager->object());
  engine.frames(1);
  EXPECT_EQ(ads().rewardBasedVideoAd().loaded.handlerCount(), 0u);
  EXPECT_EQ(ads().rewardBasedVideoAd().failedToLoad.handlerCount(), 0u);
  EXPECT_EQ(ads().rewardBasedVideoAd().closed.handlerCount(), 0u);
}

}  // namespace
}  // namespace mz::shop
