#include "cloud/cloud_ones_services.h"

#include <gtest/gtest.h>

#include "fixtures/engine_fixture.h"
#include "fixtures/progression_fixture.h"
#include "platform/gameservices/game_services.h"
#include "platform/store/pref_store.h"

namespace mz::cloud {
namespace {

class CloudOnesServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine.ok());
    engine->scenes().addScene("StartScene", [](platform::Engine& e) { createCloudOnesServices(e.world()); });
    engine->scenes().addScene("Level_1", [](platform::Engine& e) { ensureCloudOnesServices(e.world()); });
  }
  void load(const char* scene) {
    ASSERT_TRUE(engine->scenes().load(scene));
    engine.frames(2);
  }
  // Counts root objects that carry the component on themselves or below, so two copies under one
  // root would count once. A destroyed object may still be listed among the roots and is skipped.
  int instances() {
    int count = 0;
    for (platform::SceneObject* root : engine->world().roots()) {
      count += root->findComponentInChildren<CloudOnesServices>() != nullptr && !root->isDestroyed() ? 1 : 0;
    }
    return count;
  }
  testing::HeadlessEngine engine{"cloud-services"};
};

// Comparing pointers shows that the first copy survives, and not merely that one is left. The
// second StartScene load creates the rival copy.
TEST_F(CloudOnesServicesTest, SurvivesSceneLoadsAndASecondCopyRemovesItself) {
  load("StartScene");
  CloudOnesServices* first = CloudOnesServices::instance(engine->world());
  ASSERT_NE(first, nullptr);
  load("Level_1");
  EXPECT_EQ(CloudOnesServices::instance(engine->world()), first);
  load("StartScene");
  EXPECT_EQ(CloudOnesServices::instance(engine->world()), first);
  EXPECT_EQ(instances(), 1);
}

TEST_F(CloudOnesServicesTest, LevelStartedOnItsOwnMakesOne) {
  load("Level_1");
  CloudOnesServices* made = CloudOnesServices::instance(engine->world());
  ASSERT_NE(made, nullptr);
  load("Level_1");
  EXPECT_EQ(CloudOnesServices::instance(engine->world()), made);
  load("StartScene");  // the start scene's copy gives way to the one that survives
  EXPECT_EQ(CloudOnesServices::instance(engine->world()), made);
  EXPECT_EQ(instances(), 1);
}

TEST_F(CloudOnesServicesTest, SubmitsOnlyLevelsOfTheGame) {
  load("StartScene");
  // Capturing starts after the load, so only lines from the calls below count. The refused levels
  // 0 and 26 are checked before 25 is sent, because the capture keeps every line and that one
  // would hide the difference.
  testing::LogCapture log;
  CloudOnesServices& services = *CloudOnesServices::instance(engine->world());
  services.LeaderBoardSelector(0, 10);
  services.LeaderBoardSelector(26, 10);
  EXPECT_FALSE(log.has("LeaderBoardSelector"));
  services.LeaderBoardSelector(25, 10);
  EXPECT_TRUE(log.has("LeaderBoardSelector level 25 seconds 10"));
}

TEST_F(CloudOnesServicesTest, ProgressAfterTheLastUploadIsReplacedAtTheNextDownload) {
  load("StartScene");
  engine.frames(6);  // signed in and downloaded by itself
  ASSERT_TRUE(engine->gameServices().isSignedIn());
  platform::PrefStore& prefs = engine->prefs();
  prefs.setInt("TotalOneUseHints", 5);
  prefs.setInt("Level_2_PlayedBefore", 1);
  CloudOnesServices& services = *CloudOnesServices::instance(engine->world());
  // Uploads 5 hints and the played level, and sets GamePlayedBefore on the way. The frames after
  // it let the upload finish before the local values change.
  services.SaveDataToCloud();
  EXPECT_EQ(prefs.getInt("GamePlayedBefore"), 1);
  engine.frames(2);
  prefs.setInt("TotalOneUseHints", 4);  // a hint used in a level, no upload after it
  prefs.setInt("Level_2_PlayedBefore", 0);
  // Downloading only fetches the data; LoadDataFromCloud writes it into the preferences. The local
  // 4 therefore goes back to the uploaded 5, and the played flag from 0 to 1.
  engine->gameServices().download();
  engine.frames(2);
  services.LoadDataFromCloud();
  EXPECT_EQ(prefs.getInt("TotalOneUseHints"), 5);
  EXPECT_EQ(prefs.getInt("Level_2_PlayedBefore"), 1);
  EXPECT_EQ(prefs.getInt("GamePlayedBefore"), 1);
}

TEST_F(CloudOnesServicesTest, AFinishReachesItsLevelsBoard) {
  load("StartScene");
  engine.frames(6);
  CloudOnesServices& services = *CloudOnesServices::instance(engine->world());
  // Level 3 maps to the board "Level3BestSeconds" opened below. Both times are sent, 67 and then
  // 80, and the board must still show 67.
  services.LeaderBoardSelector(3, 67);
  services.LeaderBoardSelector(3, 80);  // slower: submitted too, the board keeps the best
  engine->gameServices().showLeaderboard("Level3BestSeconds");
  engine.frames(4);
  const auto& overlay = engine->gameServices().overlay();
  ASSERT_EQ(overlay.boards.size(), 1u);
  // An assertion that ends the test here, because the next line dereferences the optional entry.
  ASSERT_TRUE(overlay.boards[0].own);
  EXPECT_EQ(overlay.boards[0].own->seconds, 67);
}

}  // namespace
}  // namespace mz::cloud
