// The leaderboard overlay in the game: the best times of one board, or of all 25 with the best
// time of each, and the player's own place, from the game-services layer's overlay data. It
// follows that data as it changes and closes by its close button, Escape or gamepad B.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/signal.h"
#include "platform/gameservices/backend.h"
#include "platform/gameservices/game_services.h"

namespace mz::platform {
class UiText;
}

namespace mz::cloud {

// Whole seconds as minutes and seconds: 67 is "01:07".
std::string boardTimeText(int64_t seconds);
// "Level 3" for the board of level 3; another identifier as it stands.
std::string boardTitle(std::string_view board);
// One place of a board: "1.  Ann  01:07".
std::string placeLine(const gameservices::BoardEntry& entry);
// The player's own place on a board, or that there is none yet.
std::string ownPlaceLine(const gameservices::BoardStanding& standing);
// A board in the list of all boards: its level, its best time and the player's place.
std::string allBoardsLine(const gameservices::BoardStanding& standing);

class LeaderboardOverlayPanel : public platform::ComponentOf<LeaderboardOverlayPanel> {
 public:
  static constexpr std::string_view kTypeName = "LeaderboardOverlayPanel";
  static constexpr size_t kBoardRows = gameservices::GameServices::kBoardTop;
  static constexpr size_t kAllBoardsRows = 25;

  // Set by the scene builder.
  platform::ObjectRef Panel;  // shown while the overlay is
  platform::CompRef<platform::UiText> Title;
  platform::CompRef<platform::UiText> Status;  // loading, offline, no times yet
  platform::ObjectRef BoardList;
  std::array<platform::CompRef<platform::UiText>, kBoardRows> BoardRows;
  platform::CompRef<platform::UiText> OwnPlace;
  platform::ObjectRef AllBoardsList;
  std::array<platform::CompRef<platform::UiText>, kAllBoardsRows> AllBoardsRows;

  void CloseButtonPressed();

  void bindActions(platform::ActionTable& actions) override;
  void onStart() override;
  // Late, so that a back key closing the overlay is not also taken by a panel under it.
  void onLateFrame() override;
  // A scene left with the overlay open does not leave it open over the next one.
  void onDestroyed() override;

 private:
  void refresh();
  void fillBoard(const gameservices::LeaderboardOverlay& overlay);
  void fillAllBoards(const gameservices::LeaderboardOverlay& overlay);
  std::string_view statusText(const gameservices::LeaderboardOverlay& overlay) const;

  platform::Connection overlayChanged_;
};

}  // namespace mz::cloud
