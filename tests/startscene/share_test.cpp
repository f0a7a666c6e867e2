// Sharing a screenshot: the overlay on the picture and off the screen after it, one picture file,
// the texts; headless and with real frames drawn offscreen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "fixtures/start_scene_fixture.h"
#include "platform/outside/outside_services.h"
#include "platform/outside/share_sheet.h"
#include "platform/ui/ui_text.h"
#include "startscene/game_links.h"
#include "startscene/share_on_social_media.h"
#include "state/pref_keys.h"

namespace mz::startscene {
namespace {

namespace fs = std::filesystem;

// Follows a shared screenshot from ShareScore to the recorded share request. The overlay goes up
// at once, the picture is taken when the next frame has been drawn, and after that the overlay
// goes away and the request is recorded. The headless tests check the texts and that order; the
// offscreen ones draw real frames and look at the picture file and its pixels. This expected text
// uses the default StoreLink, so the sharing code has to arrive at the same address.
const std::string kShareText = "Download this game and try. " + GameLinks().StoreLink;

class HeadlessShareTest : public testing::StartSceneTest {
 protected:
  HeadlessShareTest() : StartSceneTest("share") {}
};

TEST_F(HeadlessShareTest, TheOverlayShowsForOneFrameAndTheTextsAreShared) {
  // Marks the game as already open, so the scene skips its intro.
  engine->prefs().setInt(state::kGameIsOpen, 1);
  load("StartScene");
  auto& share = *engine->world().findComponent<ShareOnSocialMedia>();
  share.ShareScore();
  EXPECT_TRUE(shown("Panel_share"));
  EXPECT_TRUE(outside->recordedShareSheet()->requests().empty()) << "the picture waits for the drawn frame";
  engine.frames(1);
  EXPECT_FALSE(shown("Panel_share"));
  const auto& requests = outside->recordedShareSheet()->requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].subject, "Can You beat my Time ?");
  EXPECT_EQ(requests[0].text, kShareText);
  // Without a drawn frame there is no picture, yet the request is still made with its subject and
  // text.
  EXPECT_TRUE(requests[0].file.empty());
  EXPECT_TRUE(log.has("nothing is drawn in a headless run"));
}

TEST(ShareMessageText, SaysWhereThePictureAndTheTextWent) {
  struct Case {
    const char* picture;
    bool clipboard;
    const char* shown;
  };
  // The two parts are independent: an empty picture path drops the first sentence, and the
  // clipboard result picks the wording of the second.
  const Case cases[] = {
      {"/home/a/Pictures/Mazeline/MazeImage.png", true,
       "Picture saved to /home/a/Pictures/Mazeline/MazeImage.png. The text is on the clipboard."},
      {"/tmp/MazeImage.png", false, "Picture saved to /tmp/MazeImage.png. The text could not be put on the clipboard."},
      {"", true, "The text is on the clipboard."},
      {"", false, "The text could not be put on the clipboard."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shareMessageText({c.picture, c.clipboard}), c.shown) << c.picture << " " << c.clipboard;
  }
}

// Real frames in an offscreen surface; skipped where OpenGL 3.3 cannot be had.
class OffscreenShareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cache_ = fs::temp_directory_path() / ("mazeline-share-cache-" + std::to_string(getpid()));
    fs::remove_all(cache_);
    // The optional tells a variable that was not set from one set to an empty string, so that
    // TearDown can restore either state.
    if (const char* old = std::getenv("XDG_CACHE_HOME")) oldCache_ = old;
    // Set before the engine exists, so the picture goes to this test's own folder and not to the
    // user's cache.
    setenv("XDG_CACHE_HOME", cache_.c_str(), 1);
    platform::EngineOptions options = testing::headlessOptions("share-offscreen");
    options.headless = false;
    options.offscreen = true;
    engine_ = std::make_unique<platform::Engine>(options);
    // A skip in SetUp leaves out the test body, but TearDown still runs and puts the environment
    // back.
    if (!engine_->init()) GTEST_SKIP() << "no OpenGL 3.3 offscreen here";
    ASSERT_TRUE(scenes::registerBuildList(*engine_, testing::gameAssetDir()));
    records_ = &engine_->outside();
    engine_->prefs().setInt(state::kGameIsOpen, 1);  // the short way to the start panel
    ASSERT_TRUE(engine_->scenes().load("StartScene"));
    // 40 frames are about 0.67 s, past the 0.45 s after which the start panel appears on the short
    // way.
    frames(40);
  }
  void TearDown() override {
    // The engine is shut down before its data folder is deleted, so nothing is written there
    // afterwards. The error code overload keeps a failed removal from throwing.
    if (engine_) engine_->shutdown();
    std::error_code ignored;
    if (engine_) fs::remove_all(engine_->options().dataDir, ignored);
    fs::remove_all(cache_, ignored);
    if (oldCache_) {
      setenv("XDG_CACHE_HOME", oldCache_->c_str(), 1);
    } else {
      unsetenv("XDG_CACHE_HOME");
    }
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_->frame(1.0 / 60.0);
  }
  // Whether the pixel at window pixel (x, y), y up, is the share banner's gold.
  static bool gold(const uint8_t* rgba, int width, int x, int y) {
    // Four bytes per pixel, rows stored from the bottom up. The cast makes the offset a size_t
    // calculation, which does not overflow as int could.
    const uint8_t* p = rgba + (static_cast<size_t>(y) * width + x) * 4;
    // Limits instead of an exact colour leave room for blending: strong red, fairly strong green
    // and little blue.
    return p[0] > 200 && p[1] > 150 && p[2] < 110;
  }

  fs::path cache_;
  std::optional<std::string> oldCache_;
  std::unique_ptr<platform::Engine> engine_;
  platform::OutsideServices* records_ = nullptr;
};

TEST_F(OffscreenShareTest, ThePictureHoldsTheOverlayAndTheScreenAfterItDoesNot) {
  auto& share = *engine_->world().findComponent<ShareOnSocialMedia>();
  share.ShareScore();
  // The frame that draws the overlay is also the one that produces the picture.
  frames(1);
  const fs::path picture = cache_ / "mazeline" / "MazeImage.png";
  ASSERT_TRUE(fs::exists(picture));
  ASSERT_EQ(records_->recordedShareSheet()->requests().size(), 1u);
  EXPECT_EQ(records_->recordedShareSheet()->requests()[0].file, picture);
  const auto* message = engine_->world().find("ShareMessage")->getComponent<platform::UiText>();
  EXPECT_EQ(message->text(), "Picture saved to " + picture.string() + ". The text is on the clipboard.");

  int width = 0, height = 0, channels = 0;
  stbi_set_flip_vertically_on_load(1);  // rows from the bottom, as the renderer captures them
  // Asking for four channels gives RGBA whatever the file holds, which gold() relies on. The
  // deleter is stb's own, as the buffer comes from its loader.
  std::unique_ptr<uint8_t, void (*)(void*)> image(stbi_load(picture.c_str(), &width, &height, &channels, 4),
                                                  stbi_image_free);
  ASSERT_TRUE(image);
  const glm::ivec2 screen = engine_->renderer().screenSize();
  // The same x and y are used on the picture and on the later screen capture, so the two must
  // agree in size.
  ASSERT_EQ(width, screen.x);
  ASSERT_EQ(height, screen.y);
  // The banner's middle: 24 + 48 reference pixels above the bottom edge, at the centre.
  const int x = width / 2;
  // Scales from a reference height of 720: a surface 1080 pixels high gives 72 * 1080 / 720 = 108.
  const int y = static_cast<int>(72.0f * static_cast<float>(height) / 720.0f);
  EXPECT_TRUE(gold(image.get(), width, x, y));

  // One further frame is drawn without the overlay, and the same pixel must no longer be gold.
  frames(1);
  std::vector<uint8_t> after;
  glm::ivec2 size(0);
  ASSERT_TRUE(engine_->renderer().captureRgba(after, size));
  EXPECT_FALSE(gold(after.data(), size.x, x, y));
}

TEST_F(OffscreenShareTest, SharingTwiceOverwritesTheOnePictureFile) {
  auto& share = *engine_->world().findComponent<ShareOnSocialMedia>();
  share.ShareScore();
  frames(1);
  const fs::path picture = cache_ / "mazeline" / "MazeImage.png";
  ASSERT_TRUE(fs::exists(picture));
  // Cut to 10 bytes, the file can only grow again if the second share writes it anew; an untouched
  // file would fail the size check.
  fs::resize_file(picture, 10);  // so that a second picture shows in the size
  frames(5);
  share.ShareScore();
  frames(1);
  int files = 0;
  // Counts regular files only, so a second picture under another name would make it 2.
  for (const auto& entry : fs::directory_iterator(cache_ / "mazeline")) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1);
  EXPECT_GT(fs::file_size(picture), 10u);
  EXPECT_EQ(records_->recordedShareSheet()->requests().size(), 2u);
}

}  // namespace
}  // namespace mz::startscene
