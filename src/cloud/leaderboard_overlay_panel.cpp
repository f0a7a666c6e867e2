/*
 * Turns the game-services layer's overlay data into panel texts. The start and each overlayChanged
 * signal run refresh(), which reads the whole overlay afresh, shows or hides the panel, picks one
 * of the two lists and hands over to fillBoard() or fillAllBoards(); the free functions build the
 * lines. No copy of the data is kept here. Closing runs the other way: the button and the back key
 * ask the services to close, and the panel itself is hidden in refresh(), once the data says the
 * overlay is no longer shown.
 */
#include "cloud/leaderboard_overlay_panel.h"

#include <cstdio>

#include "platform/core/actions.h"
#include "platform/core/scene_object.h"
#include "platform/engine/engine_services.h"
#include "platform/gameservices/records/leaderboards.h"
#include "platform/input/input.h"
#include "platform/ui/ui_text.h"

namespace mz::cloud {

namespace {

void setText(const platform::CompRef<platform::UiText>& text, std::string_view content) {
  if (platform::UiText* t = text.get()) t->setText(content);
}

void show(const platform::ObjectRef& object, bool shown) {
  if (platform::SceneObject* target = object.get()) target->setActive(shown);
}

}  // namespace

std::string boardTimeText(int64_t seconds) {
  // Without this, -5 would come out as "00:-5", as division and remainder keep the sign.
  if (seconds < 0) seconds = 0;
  char text[32];
  // Minutes are not carried into hours: 3725 gives "62:05". Even the largest int64_t needs 18
  // digits of minutes, which fits the buffer.
  std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                static_cast<long long>(seconds % 60));
  return text;
}

std::string boardTitle(std::string_view board) {
  if (const auto level = gameservices::boardLevel(board)) return "Level " + std::to_string(*level);
  return std::string(board);
}

std::string placeLine(const gameservices::BoardEntry& entry) {
  return std::to_string(entry.place) + ".  " + entry.displayName + "  " + boardTimeText(entry.seconds);
}

std::string ownPlaceLine(const gameservices::BoardStanding& standing) {
  if (!standing.own) return "You have no time on this board yet.";
  return "Your place: " + std::to_string(standing.own->place) + ".  " + boardTimeText(standing.own->seconds);
}

std::string allBoardsLine(const gameservices::BoardStanding& standing) {
  std::string line = boardTitle(standing.board) + ":  ";
  // Must come before front(), which is undefined on an empty list. The first entry is taken as the
  // best time, so this relies on the order the services deliver.
  if (standing.best.empty()) return line + "no times yet";
  const gameservices::BoardEntry& best = standing.best.front();
  line += boardTimeText(best.seconds) + " " + best.displayName;
  if (standing.own) line += "   You: " + std::to_string(standing.own->place) + ".";
  return line;
}

void LeaderboardOverlayPanel::onStart() {
  overlayChanged_ = engine().gameServices().overlayChanged.connect([this] { refresh(); });
  // The signal reports later changes; this call picks up whatever state the overlay already has.
  refresh();
}

void LeaderboardOverlayPanel::onLateFrame() {
  // The test for a shown overlay comes first, so a back key pressed while it is closed has no
  // effect here.
  if (engine().gameServices().overlay().shown && engine().input().backPressed()) CloseButtonPressed();
}

void LeaderboardOverlayPanel::onDestroyed() {
  gameservices::GameServices& services = engine().gameServices();
  // Disconnected before closing, so that a change signalled by the close cannot run refresh() on a
  // component that is being destroyed.
  services.overlayChanged.disconnect(overlayChanged_);
  if (services.overlay().shown) services.closeLeaderboard();
}

void LeaderboardOverlayPanel::CloseButtonPressed() { engine().gameServices().closeLeaderboard(); }

std::string_view LeaderboardOverlayPanel::statusText(const gameservices::LeaderboardOverlay& overlay) const {
  if (overlay.loading) return "Loading the rankings...";
  if (overlay.offline) return "The rankings cannot be reached right now.";
  return "";
}

void LeaderboardOverlayPanel::refresh() {
  const gameservices::LeaderboardOverlay& overlay = engine().gameServices().overlay();
  show(Panel, overlay.shown);
  if (!overlay.shown) return;
  // An empty board identifier stands for all boards, the same convention LeaderboardsButton uses
  // when it asks for them.
  const bool allBoards = overlay.board.empty();
  setText(Title, allBoards ? std::string("Rankings") : boardTitle(overlay.board) + " rankings");
  setText(Status, statusText(overlay));
  show(BoardList, !allBoards);
  show(AllBoardsList, allBoards);
  if (allBoards) {
    fillAllBoards(overlay);
  } else {
    fillBoard(overlay);
  }
}

void LeaderboardOverlayPanel::fillBoard(const gameservices::LeaderboardOverlay& overlay) {
  // The one-board view reads just the first standing; with none delivered the pointer is null and
  // the rows and the own place are blanked.
  const gameservices::BoardStanding* standing = overlay.boards.empty() ? nullptr : &overlay.boards.front();
  // Runs over the rows, not the entries, so that a shorter board clears what a longer one left:
  // with 3 entries, rows 0 to 2 are filled and the rest emptied.
  for (size_t i = 0; i < BoardRows.size(); ++i) {
    const bool filled = standing && i < standing->best.size();
    setText(BoardRows[i], filled ? placeLine(standing->best[i]) : std::string());
  }
  setText(OwnPlace, standing ? ownPlaceLine(*standing) : std::string());
  // Replaces the status refresh() has just written, so it has to run after that. While loading, an
  // empty list does not yet mean a board without times.
  if (standing && standing->best.empty() && !overlay.loading) setText(Status, "No times yet: be the first.");
}

void LeaderboardOverlayPanel::fillAllBoards(const gameservices::LeaderboardOverlay& overlay) {
  for (size_t i = 0; i < AllBoardsRows.size(); ++i) {
    setText(AllBoardsRows[i], i < overlay.boards.size() ? allBoardsLine(overlay.boards[i]) : std::string());
  }
}

void LeaderboardOverlayPanel::bindActions(platform::ActionTable& actions) {
  actions.add("CloseButtonPressed", [this] { CloseButtonPressed(); });
}

}  // namespace mz::cloud
