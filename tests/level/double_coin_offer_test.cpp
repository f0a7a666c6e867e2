// The double-coins offer against an ad layer that the test answers by hand, so that it can also
// misbehave: the offer pays the level's coins once more at most once a visit, whatever the layer
// reports, and a late answer after the close shows nothing.
#include <gtest/gtest.h>

#include <memory>

#include "ads/reward_ad_double_coin.h"
#include "fixtures/level_play_fixture.h"
#include "level/count_up_text.h"
#include "level/end_trigger.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"
#include "state/pref_keys.h"
#include "support/scripted_ads.h"

namespace mz::level {
namespace {

class DoubleCoinOfferTest : public testing::LevelPlayTest {
 protected:
  std::vector<maze::LevelSettings> levels() const override { return {testing::smallLevel(7)}; }

  void SetUp() override {
    LevelPlayTest::SetUp();
    auto scripted = std::make_unique<testing::ScriptedAds>();
    ads = scripted.get();
    engine->useAds(std::move(scripted));
    load("Level_7");
    find("LevelCompletePannel")->setActive(true);  // as the exit leaves it
    auto* exit = component<EndTrigger>("EndTrigger");
    ASSERT_NE(exit, nullptr);
    exit->ThisLevelCoins = 40;
    exit->TotalCoins = 140;
    prefs().setInt(state::kTotalCoins, 140);
  }

  void press() {
    auto* offer = component<ads::RewardAdDoubleCoin>("RewardAdDoubleCoin");
    ASSERT_NE(offer, nullptr);
    offer->CallToDisableButton(EndTrigger::kDoubleCoinOfferSeconds);
    component<platform::UiButton>("Get2XButton")->click();
  }

  testing::ScriptedAds* ads = nullptr;
};

TEST_F(DoubleCoinOfferTest, ARewardReportedTwicePaysOnce) {
  press();
  ASSERT_EQ(ads->video.loads.size(), 1u) << "one load, asked for at the press";
  ads->video.ready = true;
  ads->video.loaded.emit();
  EXPECT_EQ(ads->video.shows, 1);
  ads->video.rewarded.emit(platform::AdReward{"coins", 1.0});
  ads->video.rewarded.emit(platform::AdReward{"coins", 1.0});
  ads->video.closed.emit();
  engine.frames(1);
  EXPECT_EQ(prefs().getInt(state::kTotalCoins), 180);
  engine.frames(static_cast<int>(CountUpText::kSeconds / 0.1) + 1, 0.1);  // the line counts up to its figure
  EXPECT_EQ(component<platform::UiText>("DispThisLevelCoins")->text(), "You Get +80 Coins.");
}

TEST_F(DoubleCoinOfferTest, AnswersAfterTheClosePayAndShowNothing) {
  press();
  ads->video.closed.emit();  // closed before it ever loaded: nothing earned
  ads->video.ready = true;
  ads->video.loaded.emit();
  ads->video.rewarded.emit(platform::AdReward{"coins", 1.0});
  engine.frames(1);
  EXPECT_EQ(ads->video.shows, 0);
  EXPECT_EQ(prefs().getInt(state::kTotalCoins), 140);
  EXPECT_FALSE(find("Get2XGroup")->activeSelf()) << "the offer is gone for this visit";
}

}  // namespace
}  // namespace mz::level
