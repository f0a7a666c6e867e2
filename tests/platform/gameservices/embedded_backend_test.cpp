/*
 * Checks the backend that keeps accounts, cloud records and score boards in one local file. A
 * sign-in fills in the account, and later calls present it and are refused if its token does not
 * match. Results come back as a status, with data in an output argument. Each test works in its
 * own temporary folder, so it starts without a database.
 */
#include "platform/gameservices/embedded_backend.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fixtures/temp_dir.h"
#include "platform/gameservices/records/leaderboards.h"

namespace mz::gameservices {
namespace {

// These indexes pick the slot in CloudRecords and are also passed to setRecordValue and
// recordValue; both uses must agree, since the two variables merge by different rules.
constexpr size_t kTotalCoins = 1;
constexpr size_t kTotalLCHints = 3;

class EmbeddedBackendTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = folder_.path(); }
  std::filesystem::path file() const { return dir_ / EmbeddedBackend::kFileName; }

  mz::testing::TempDir folder_{"mz_embedded"};
  std::filesystem::path dir_;
};

TEST_F(EmbeddedBackendTest, FirstSignInIssuesAnAccountThatLaterSignInsMustPresent) {
  EmbeddedBackend backend(file());
  PlayerAccount account;
  ASSERT_TRUE(backend.signIn(account).ok());
  EXPECT_EQ(account.playerId.size(), 32u);
  EXPECT_EQ(account.token.size(), 64u);
  EXPECT_EQ(account.displayName, EmbeddedBackend::kDisplayName);

  PlayerAccount again{account.playerId, account.token, ""};
  EXPECT_TRUE(backend.signIn(again).ok());
  // Right in length but wrong in content, so a check of the form alone would let it in.
  PlayerAccount wrongToken{account.playerId, std::string(64, '0'), ""};
  EXPECT_EQ(backend.signIn(wrongToken).status, BackendStatus::Refused);
  CloudRecords records;
  // Download checks the token itself and does not rely on an earlier sign-in.
  EXPECT_EQ(backend.download(wrongToken, records).status, BackendStatus::Refused);
}

TEST_F(EmbeddedBackendTest, UploadsOfTwoDevicesMergeAndSurviveReopening) {
  PlayerAccount account;
  {
    // Two backends open on one file at once play two devices that share an account.
    EmbeddedBackend first(file());
    EmbeddedBackend second(file());
    ASSERT_TRUE(first.signIn(account).ok());
    CloudRecords a;
    CloudRecords b;
    setRecordValue(kTotalCoins, a[kTotalCoins], 350, 10, "a");
    setRecordValue(kTotalLCHints, a[kTotalLCHints], 5, 10, "a");
    setRecordValue(kTotalCoins, b[kTotalCoins], 300, 11, "b");
    setRecordValue(kTotalLCHints, b[kTotalLCHints], 2, 11, "b");
    ASSERT_TRUE(first.upload(account, a).ok());
    ASSERT_TRUE(second.upload(account, b).ok());
  }
  EmbeddedBackend reopened(file());
  CloudRecords merged;
  ASSERT_TRUE(reopened.download(account, merged).ok());
  // Coins add up as changes from the default of 250: 100 from one device and 50 from the other
  // make 400, not the larger total of 350.
  EXPECT_EQ(recordValue(kTotalCoins, merged[kTotalCoins]), 400);
  // Hints do not add up: the value stamped 11 replaces the one stamped 10.
  EXPECT_EQ(recordValue(kTotalLCHints, merged[kTotalLCHints]), 2);
}

TEST_F(EmbeddedBackendTest, BoardsKeepEachPlayersBestAndRefuseWhatIsNoScore) {
  EmbeddedBackend backend(file());
  PlayerAccount account;
  ASSERT_TRUE(backend.signIn(account).ok());
  EXPECT_TRUE(backend.submitScore(account, boardName(3), 67).ok());
  EXPECT_TRUE(backend.submitScore(account, boardName(3), 90).ok());
  // A time just over an hour is no valid score; the next line names a board beyond the 25 that
  // exist.
  EXPECT_EQ(backend.submitScore(account, boardName(3), 3601).status, BackendStatus::Refused);
  EXPECT_EQ(backend.submitScore(account, "Level26BestSeconds", 5).status, BackendStatus::Refused);

  std::vector<BoardStanding> boards;
  ASSERT_TRUE(backend.readBoards(account, boardName(3), 10, boards).ok());
  ASSERT_EQ(boards.size(), 1u);
  ASSERT_EQ(boards[0].best.size(), 1u);
  // Fewer seconds are better, so the later 90 did not replace 67, and the player has one entry,
  // not two.
  EXPECT_EQ(boards[0].best[0].seconds, 67);
  ASSERT_TRUE(boards[0].own);
  EXPECT_EQ(boards[0].own->place, 1);

  ASSERT_TRUE(backend.readBoards(account, "", 10, boards).ok());
  EXPECT_EQ(boards.size(), 25u);
  // The scores above went to another board, so this one has no entries and no standing for the
  // player.
  EXPECT_TRUE(boards[0].best.empty());
  EXPECT_FALSE(boards[0].own);
}

TEST_F(EmbeddedBackendTest, AFileThatIsNoDatabaseIsOfflineNotACrash) {
  std::filesystem::create_directories(file());  // a folder where the file should be
  EmbeddedBackend backend(file());
  PlayerAccount account;
  // The constructor does not report the failure; it shows in the status of the first call.
  EXPECT_EQ(backend.signIn(account).status, BackendStatus::Offline);
}

}  // namespace
}  // namespace mz::gameservices
