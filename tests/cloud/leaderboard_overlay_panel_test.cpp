/*
 * Checks the texts of the leaderboard overlay as plain functions from values to strings, so no
 * engine or scene is needed.
 */
#include "cloud/leaderboard_overlay_panel.h"

#include <gtest/gtest.h>

namespace mz::cloud {
namespace {

using gameservices::BoardEntry;
using gameservices::BoardStanding;

TEST(LeaderboardOverlayTexts, TimesReadAsMinutesAndSeconds) {
  // 67 s is 1 * 60 + 7, so "01:07". Minutes do not roll over into hours, so 3600 gives "60:00",
  // and a negative time reads as zero.
  const struct {
    int64_t seconds;
    const char* text;
  } kCases[] = {{0, "00:00"}, {67, "01:07"}, {599, "09:59"}, {3600, "60:00"}, {-5, "00:00"}};
  for (const auto& c : kCases) EXPECT_EQ(boardTimeText(c.seconds), c.text) << c.seconds;
}

TEST(LeaderboardOverlayTexts, BoardsAreNamedByTheirLevelAndOtherIdentifiersStand) {
  EXPECT_EQ(boardTitle("Level3BestSeconds"), "Level 3");
  EXPECT_EQ(boardTitle("Level25BestSeconds"), "Level 25");
  EXPECT_EQ(boardTitle("CgkI-board"), "CgkI-board");
}

TEST(LeaderboardOverlayTexts, OwnPlaceAndTheListOfAllBoards) {
  BoardStanding standing{"Level3BestSeconds", {}, std::nullopt};
  EXPECT_EQ(ownPlaceLine(standing), "You have no time on this board yet.");
  EXPECT_EQ(allBoardsLine(standing), "Level 3:  no times yet");

  // The best list and the player's own entry are separate fields: the summary line takes its time
  // and name from the first of the list and only the place from the own entry.
  standing.best = {BoardEntry{1, "Ann", 61}, BoardEntry{2, "Ben", 67}};
  standing.own = BoardEntry{2, "Ben", 67};
  EXPECT_EQ(placeLine(standing.best[0]), "1.  Ann  01:01");
  EXPECT_EQ(ownPlaceLine(standing), "Your place: 2.  01:07");
  EXPECT_EQ(allBoardsLine(standing), "Level 3:  01:01 Ann   You: 2.");
}

}  // namespace
}  // namespace mz::cloud
