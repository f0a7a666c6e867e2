// The hint panel's native ad in a level: drawn in the side column within a frame of its arrival
// while the panel holds the time scale at 0, and with no ad the panel hidden and the hint panel
// closing as before.
#include "ads/hint_pannel_ad.h"

#include <gtest/gtest.h>

#include "fixtures/engine_fixture.h"
#include "hints/hint_manager_opener.h"
#include "maze/level_settings.h"
#include "platform/ads/house_ad_network.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_raw_image.h"
#include "platform/ui/ui_text.h"
#include "scenes/level_scene.h"

namespace mz::hints {
namespace {

// The level is loaded by open() rather than by SetUp, because each test first chooses how the ad
// network behaves. SetUp only registers the scenes.
class HintPannelAdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here ends SetUp and skips the test body, so nothing is called on an engine
    // that did not start.
    ASSERT_TRUE(engine.ok());
    engine->scenes().addScene("StartScene", [](platform::Engine&) {});
    engine->scenes().addScene("Level_4", [](platform::Engine& e) {
      maze::LevelSettings level;
      level.level = 4;
      level.xSize = 5;
      level.ySize = 5;
      level.sizeWall = 4;
      scenes::buildLevelScene(e, level);
    });
  }
  // Opens the level with the network as `settings` say; its first look holds the time scale at 0.
  void open(const platform::HouseAdSettings& settings) {
    // Set before the load, so that whatever the level asks for while it is being built already
    // meets these settings.
    engine->houseAds()->settings() = settings;
    ASSERT_TRUE(engine->scenes().load("Level_4"));
    engine.frames(2);
    // In a helper a fatal assertion returns from the helper only; the calling test goes on to its
    // next line.
    ASSERT_TRUE(find("HintPannel")->isShown());
  }
  platform::SceneObject* find(const char* name) { return engine->world().find(name); }
  template <class T>
  T* component(const char* name) {
    platform::SceneObject* object = find(name);
    return object ? object->getComponent<T>() : nullptr;
  }
  platform::Time& time() { return engine->time(); }
  // Needs an opened level, since the object found is used directly.
  bool adShown() { return find("NativeAdPanel")->isShown(); }
  const std::string& textOf(const char* name) { return component<platform::UiText>(name)->text(); }

  testing::HeadlessEngine engine{"hint-panel-ad"};
};

TEST_F(HintPannelAdTest, AnAdArrivingDuringTheFirstLookIsDrawnInTheFrameItArrives) {
  platform::HouseAdSettings settings;
  settings.latencySeconds = 0.5;
  open(settings);
  EXPECT_FALSE(adShown()) << "hidden until an ad has arrived";
  auto* ad = component<ads::HintPannelAd>("HintPannelAd");
  ASSERT_NE(ad, nullptr);
  // The loop stops at the first frame that holds an ad, so the checks below see the frame of
  // arrival itself. At 1/60 s a frame the cap of 60 is a full second, twice the latency, so an ad
  // that never comes ends in a failed check and not in an endless loop.
  int frames = 0;
  while (!ad->HintPannelNativeAd && frames++ < 60) engine.frames(1);
  ASSERT_NE(ad->HintPannelNativeAd, nullptr) << "the ad arrives after the latency";
  // Still 0 here: the latency and the drawing both got by without game time.
  EXPECT_FLOAT_EQ(time().timeScale(), 0.0f);
  EXPECT_TRUE(adShown());
  const platform::NativeAd& native = *ad->HintPannelNativeAd;
  EXPECT_EQ(textOf("NativeAdHeadlines"), native.getHeadlineText());
  EXPECT_EQ(textOf("NativeAdAdvertiser"), native.getAdvertiserText());
  EXPECT_EQ(textOf("NativeAdBody"), native.getBodyText());
  EXPECT_EQ(textOf("NativeAdCallToAction"), native.getCallToActionText());
  EXPECT_EQ(component<platform::UiRawImage>("NativeAdIcon")->texture, native.getIconTexture());
  EXPECT_EQ(component<platform::UiRawImage>("NativeAdChoicesIcon")->texture, native.getAdChoicesLogoTexture());
  // The ad must also know which scene objects show it, not only have its contents copied into
  // them.
  EXPECT_EQ(native.iconView().get(), find("NativeAdIcon"));
  EXPECT_EQ(native.callToActionView().get(), find("NativeAdCallToAction"));
}

TEST_F(HintPannelAdTest, WithoutAnAdThePanelStaysHiddenAndTheHintPanelStillCloses) {
  struct Case {
    const char* name;
    bool fill, fail, switchedOff;
  };
  // Each row has a single reason for the missing ad: "failure" and "off" keep fill true, so only
  // their own flag can hold the ad back.
  const Case cases[] = {{"no fill", false, false, false}, {"failure", true, true, false}, {"off", true, false, true}};
  for (const Case& c : cases) {
    platform::HouseAdSettings settings;
    settings.latencySeconds = 0.5;
    settings.fill = c.fill;
    settings.fail = c.fail;
    settings.switchedOff = c.switchedOff;
    // The level is loaded again for each row, so the hint panel that the row before closed is open
    // once more.
    open(settings);
    // 90 frames are 1.5 s, three times the latency, so an ad that was going to come would be here
    // by now.
    engine.frames(90);
    EXPECT_FALSE(adShown()) << c.name;
    auto* opener = component<hints::HintManagerOpener>("HintManagerOpener");
    ASSERT_TRUE(opener->actions().call("CloseHintPannel")) << c.name;
    // Closing is not instant; it gets one real second to hide the panel and bring the time scale
    // back to 1.
    engine.frames(60);
    EXPECT_FALSE(find("HintPannel")->isShown()) << c.name;
    EXPECT_FLOAT_EQ(time().timeScale(), 1.0f) << c.name;
  }
}

}  // namespace
}  // namespace mz::hints
