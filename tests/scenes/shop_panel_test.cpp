// The shop as the start scene builds it: the preview's camera draws only while the shop shows,
// the counters are fresh at every opening, and in real frames the preview shows the character in
// the outfit worn, turning.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fixtures/start_scene_fixture.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_text.h"
#include "shop/ethan_outfit_manager.h"
#include "startscene/start_scene_nav.h"
#include "state/pref_keys.h"

namespace mz::scenes {
namespace {

class ShopPanelTest : public testing::StartSceneTest {
 protected:
  ShopPanelTest() : StartSceneTest("shop-panel") {}

  void SetUp() override {
    StartSceneTest::SetUp();
    engine->prefs().setInt(state::kGameIsOpen, 1);  // the short way to the start panel
    load("StartScene");
    wait(0.5);
  }
  startscene::StartSceneNav& nav() { return *engine->world().findComponent<startscene::StartSceneNav>(); }
  bool previewDraws() { return object("ShopPreviewCamera").getComponent<platform::Camera>()->isActiveAndEnabled(); }
  const std::string& shown(const std::string& text) { return object(text).getComponent<platform::UiText>()->text(); }
};

TEST_F(ShopPanelTest, ThePreviewDrawsOnlyWhileTheShopShows) {
  EXPECT_FALSE(previewDraws());
  nav().StartToShop();
  wait(1.0);
  EXPECT_TRUE(previewDraws());
  nav().ShopToStart();
  wait(1.0);
  ASSERT_FALSE(object("ShopPannel").isShown());
  EXPECT_FALSE(previewDraws());
}

TEST_F(ShopPanelTest, TheCountersAreFreshAtEveryOpening) {
  nav().StartToShop();
  wait(1.0);
  EXPECT_EQ(shown("TotalCoinsShop"), "250");
  EXPECT_EQ(shown("ShopHintOneUse"), "3");
  nav().ShopToStart();
  wait(1.0);
  engine->prefs().setInt(state::kTotalCoins, 410);  // a level paid in between
  engine->prefs().setInt(state::kTotalLCHints, 2);
  nav().StartToShop();
  wait(1.0);
  EXPECT_EQ(shown("TotalCoinsShop"), "410");
  EXPECT_EQ(shown("ShopHintLC"), "2");
}

// Real frames in an offscreen surface; skipped where OpenGL 3.3 cannot be had.
class OffscreenShopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::EngineOptions options = testing::headlessOptions("shop-offscreen");
    options.headless = false;
    options.offscreen = true;
    engine_ = std::make_unique<platform::Engine>(options);
    if (!engine_->init()) GTEST_SKIP() << "no OpenGL 3.3 offscreen here";
    ASSERT_TRUE(registerBuildList(*engine_, testing::gameAssetDir()));
    engine_->prefs().setInt(state::kGameIsOpen, 1);
    ASSERT_TRUE(engine_->scenes().load("StartScene"));
    frames(30);
    engine_->world().findComponent<startscene::StartSceneNav>()->StartToShop();
    frames(60);
  }
  void TearDown() override {
    if (!engine_) return;
    engine_->shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(engine_->options().dataDir, ignored);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_->frame(1.0 / 60.0);
  }

  struct Window {
    int x0, y0, x1, y1;  // window pixels, y up
  };
  // The preview's frame: 24 reference pixels into the 1200 x 660 card, 96 below its top, 340 square.
  Window previewWindow() const {
    const glm::ivec2 screen = engine_->renderer().screenSize();
    const float sx = static_cast<float>(screen.x) / 1280.0f, sy = static_cast<float>(screen.y) / 720.0f;
    auto px = [&](float x) { return static_cast<int>(x * sx); };
    auto py = [&](float yFromTop) { return static_cast<int>((720.0f - yFromTop) * sy); };
    return {px(40.0f + 34.0f), py(30.0f + 426.0f), px(40.0f + 354.0f), py(30.0f + 106.0f)};
  }
  // Pixels of the preview close to `rgb` (0 … 255 each), and the picture for comparing later.
  int countNear(glm::ivec3 rgb, std::vector<uint8_t>* keep = nullptr) {
    std::vector<uint8_t> rgba;
    glm::ivec2 size(0);
    EXPECT_TRUE(engine_->renderer().captureRgba(rgba, size));
    const Window w = previewWindow();
    int count = 0;
    for (int y = w.y0; y < w.y1; ++y) {
      for (int x = w.x0; x < w.x1; ++x) {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * size.x + x) * 4];
        if (keep) keep->insert(keep->end(), p, p + 3);
        const int d = std::abs(p[0] - rgb.x) + std::abs(p[1] - rgb.y) + std::abs(p[2] - rgb.z);
        count += d < 90 ? 1 : 0;
      }
    }
    return count;
  }

  std::unique_ptr<platform::Engine> engine_;
};

TEST_F(OffscreenShopTest, ThePreviewShowsTheOutfitWornTurning) {
  constexpr glm::ivec3 kSky{41, 140, 199}, kCrimson{204, 41, 51};
  std::vector<uint8_t> before, after;
  const int sky = countNear(kSky, &before);
  EXPECT_GT(sky, 300) << "the default outfit fills part of the preview";
  EXPECT_LT(countNear(kCrimson), 30);
  frames(90);  // 36 degrees further round
  countNear(kSky, &after);
  EXPECT_NE(before, after) << "the figure turns";

  engine_->world().findComponent<shop::EthanOutfitManager>()->ApplyCloth(2);
  frames(2);
  EXPECT_GT(countNear(kCrimson), 300) << "the preview wears crimson";
  EXPECT_LT(countNear(kSky), sky / 4);
}

}  // namespace
}  // namespace mz::scenes
