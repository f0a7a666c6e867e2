// The message bar: which text each "ShopItemName" shows, the cloud save behind every message,
// and how long the bar stays up.
#include <gtest/gtest.h>

#include "shop_fixture.h"
#include "state/pref_keys.h"

namespace mz::shop {
namespace {

// No test calls the bar's show or hide directly: it appears through message() and disappears as
// game time passes.
class NotificationPopUpTest : public testing::ShopTest {
 protected:
  // The text travels through the prefs, so it must be stored before the pop-up is told to update.
  void message(std::string_view shopItemName) {
    prefs().setString(state::kShopItemName, shopItemName);
    popUp->UpdateNotificationText();
  }
  double gameTime() { return engine->time().gameTime(); }
  void runGame(double seconds) {
    // The time scale must be above zero, or game time never reaches this mark and the loop does
    // not end. The small tolerance in the loop keeps a rounding error from adding a frame.
    const double until = gameTime() + seconds;
    while (gameTime() + 1e-6 < until) engine.frames(1);
  }
};

TEST_F(NotificationPopUpTest, ShowsTheStatusWordsAloneAndWhatWasGotBehindYouGet) {
  struct Case {
    const char* written;
    const char* shown;
  };
  const Case cases[] = {
      {"Not Enough Coins", "You Don't Have Enough Coins"},
      {"not enough coins", "You Get not enough coins"},  // only the exact words are a status
      {"Outfit Changed", "Outfit Changed"},
      {"Outfit changed", "You Get Outfit changed"},
      {"25 Coins", "You Get 25 Coins"},  // one blank between "Get" and "25"
      {"1 One Use Hints", "You Get 1 One Use Hints"},
      {"", "You Get "},
  };
  start();
  EXPECT_FALSE(bar->isShown()) << "hidden from the start";
  for (const Case& c : cases) {
    // Cleared for each row, so that exactly one save is counted per message.
    log.clear();
    message(c.written);
    EXPECT_EQ(barText(), c.shown) << c.written;
    EXPECT_EQ(popUp->NotificationText, c.shown);
    EXPECT_TRUE(bar->isShown()) << c.written;
    EXPECT_EQ(log.count("CloudOnesServices: SaveDataToCloud"), 1) << "every message saves, even a refusal";
  }
}

TEST_F(NotificationPopUpTest, StaysUpWhileGameTimeStandsStill) {
  start();
  message("New Outfit");
  engine->time().setTimeScale(0.0f);
  // Frames go by but game time does not, so none of the bar's wait is used up. Once the scale is
  // back at 1 the bar still lasts beyond 1.5 s and is gone by 1.6 s.
  engine.frames(300);  // five seconds of real time
  EXPECT_TRUE(bar->isShown());
  engine->time().setTimeScale(1.0f);
  runGame(1.5);
  EXPECT_TRUE(bar->isShown());
  runGame(0.1);
  EXPECT_FALSE(bar->isShown());
}

// Each message starts a wait of its own and cancels none. With messages at 0 and 1.0 s, the waits
// end at 1.55 and 2.55 s. The third message comes at 1.6 s, is still up at 2.5 s and is hidden by
// 2.6 s, although its own wait would last until 3.15 s.
TEST_F(NotificationPopUpTest, TheEarliestWaitHidesTheBarAfterALaterMessage) {
  start();
  message("New Outfit");
  runGame(1.0);
  message("Not Enough Coins");
  EXPECT_EQ(barText(), "You Don't Have Enough Coins") << "the later message replaces the text at once";
  runGame(0.5);
  EXPECT_TRUE(bar->isShown());
  runGame(0.1);
  EXPECT_FALSE(bar->isShown()) << "hidden 1.55 s after the first message";
  message("25 Coins");
  runGame(0.9);
  EXPECT_TRUE(bar->isShown());
  runGame(0.1);
  EXPECT_FALSE(bar->isShown()) << "the second message's wait, still pending, cuts the third one short";
}

}  // namespace
}  // namespace mz::shop
