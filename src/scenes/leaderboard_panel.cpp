/*
 * Builds the leaderboard overlay and the buttons that lead to it. The builders create the objects
 * and store references to them in the fields of LeaderboardOverlayPanel, whose rows start out
 * empty. The all-boards button has to exist before the level buttons, since each of those keeps a
 * pointer to its component. From then on the opener's levelSelected signal decides which level
 * button is visible.
 */
#include "scenes/leaderboard_panel.h"

#include <array>
#include <string>

#include "cloud/leaderboard_overlay_panel.h"
#include "cloud/leaderboards_button.h"
#include "platform/core/world.h"
#include "platform/gameservices/records/leaderboards.h"
#include "platform/ui/ui_back_button.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_text.h"
#include "progression/level_opener.h"
#include "state/pref_keys.h"

namespace mz::scenes {

namespace {

namespace ui = platform::ui;
using cloud::LeaderboardOverlayPanel;
using platform::SceneObject;
using platform::UiText;
using ui::Anchor;
using ui::Place;

constexpr glm::vec2 kCardSize{1160.0f, 640.0f};
constexpr float kRowHeight = 34.0f;
constexpr float kListTop = -120.0f;

// An empty line of text, kept to one line by switching wrapping off, with bestFit on for long
// content. The returned reference is what the overlay keeps in order to fill the line later.
UiText& row(SceneObject& parent, std::string name, const Place& where, float pixelSize = ui::kBodyPx,
            platform::Color color = ui::kInk) {
  UiText& t =
      *ui::text(parent, std::move(name), "", where, pixelSize, color, platform::HAlign::Left).getComponent<UiText>();
  t.wrap = false;
  t.bestFit = true;
  return t;
}

// One board: its ten best in a column, the player's own place under them.
void buildBoardList(SceneObject& card, LeaderboardOverlayPanel& overlay) {
  SceneObject& list = ui::element(card, "BoardList", {Anchor::Stretch, {0.0f, 0.0f}, {0.0f, 0.0f}});
  // The overlay's own array sets the number of rows. With ten, they run from -120 down to -426,
  // and the player's place follows at -476, which is one more row step plus 16 of space.
  for (size_t i = 0; i < overlay.BoardRows.size(); ++i) {
    const float y = kListTop - kRowHeight * static_cast<float>(i);
    overlay.BoardRows[i] = &row(list, "BoardRow" + std::to_string(i + 1), {Anchor::Top, {0.0f, y}, {640.0f, 32.0f}});
  }
  const float ownY = kListTop - kRowHeight * static_cast<float>(overlay.BoardRows.size()) - 16.0f;
  overlay.OwnPlace = &row(list, "OwnPlace", {Anchor::Top, {0.0f, ownY}, {640.0f, 36.0f}}, 28.0f, ui::kMenuBlue);
  overlay.BoardList = list.ref();
}

// All boards: one line each, in two columns.
void buildAllBoardsList(SceneObject& card, LeaderboardOverlayPanel& overlay) {
  SceneObject& list = ui::element(card, "AllBoardsList", {Anchor::Stretch, {0.0f, 0.0f}, {0.0f, 0.0f}});
  constexpr size_t kPerColumn = 13;
  for (size_t i = 0; i < overlay.AllBoardsRows.size(); ++i) {
    // The first 13 rows go left, and index 13 starts again at the top on the right. Rows 530 wide,
    // centred at -280 and 280, end 15 short of the middle on either side, so the columns stay 30
    // apart.
    const float x = i < kPerColumn ? -280.0f : 280.0f;
    const float y = kListTop + 16.0f - kRowHeight * static_cast<float>(i % kPerColumn);
    overlay.AllBoardsRows[i] =
        &row(list, "AllBoardsRow" + std::to_string(i + 1), {Anchor::Top, {x, y}, {530.0f, 32.0f}}, ui::kSmallPx);
  }
  overlay.AllBoardsList = list.ref();
}

}  // namespace

void buildLeaderboardOverlay(SceneObject& canvas) {
  // The component sits on an outer element that stays active; only the panel inside it is hidden.
  // The code that shows the panel therefore doesn't live on the object it has to show.
  auto& overlay = ui::element(canvas, "LeaderboardOverlay", {Anchor::Stretch, {0.0f, 0.0f}, {0.0f, 0.0f}})
                      .addComponent<LeaderboardOverlayPanel>();
  SceneObject& panel = ui::panel(overlay.object(), "LeaderboardOverlayPannel", true);
  SceneObject& card = ui::card(panel, "LeaderboardCard", {Anchor::Center, {0.0f, 0.0f}, kCardSize});
  overlay.Title = ui::title(card, "Title", "Rankings").getComponent<UiText>();
  ui::bindClick(platform::markBack(
                    ui::iconButton(card, "LeaderboardCloseButton", platform::Icon::Close, ui::ButtonStyle::Light,
                                   {Anchor::TopRight, {-ui::kGap, -ui::kGap}, {ui::kTouchTarget, ui::kTouchTarget}})),
                overlay, "CloseButtonPressed");
  overlay.Status =
      &row(card, "LeaderboardStatus", {Anchor::Bottom, {0.0f, 28.0f}, {900.0f, 36.0f}}, ui::kBodyPx, ui::kMutedInk);
  // row() aligns left, which suits the lists; the status line stands alone at the bottom and is
  // centred instead.
  overlay.Status->hAlign = platform::HAlign::Center;
  buildBoardList(card, overlay);
  buildAllBoardsList(card, overlay);
  panel.setActive(false);
  overlay.Panel = panel.ref();
}

// Returns the component rather than the object, because addLevelLeaderboardButtons needs it as its
// allBoards argument.
cloud::LeaderboardsButton& addAllBoardsButton(SceneObject& pannel, float left, float top) {
  SceneObject& button =
      ui::iconButton(pannel, "LeaderboardsButton", platform::Icon::Leaderboard, ui::ButtonStyle::Menu,
                     {Anchor::TopLeft, {left, top}, {kLeaderboardButtonSide, kLeaderboardButtonSide}});
  return button.addComponent<cloud::LeaderboardsButton>();
}

void addLevelLeaderboardButtons(SceneObject& pannel, progression::LevelOpener& opener,
                                cloud::LeaderboardsButton& allBoards, float left, float top) {
  std::array<platform::ObjectRef, state::kLevelCount> buttons;
  // Every button gets the same place, so no more than one may be active at a time. They all start
  // hidden, and none shows before the opener first reports a selection.
  for (int level = 1; level <= state::kLevelCount; ++level) {
    SceneObject& button = ui::iconButton(
        pannel, "Level_" + std::to_string(level) + "_LeaderboardButton", platform::Icon::Leaderboard,
        ui::ButtonStyle::Gold, {Anchor::TopLeft, {left, top}, {kLeaderboardButtonSide, kLeaderboardButtonSide}});
    auto& levelButton = button.addComponent<cloud::LevelLeaderboardButton>();
    // A plain pointer into the other button, which therefore has to stay alive as long as this one
    // is used.
    levelButton.LeaderboardsButton = &allBoards;
    levelButton.ID = gameservices::boardName(level);
    ui::bindClick(button, levelButton, "OnButtonPressed");
    button.setActive(false);
    buttons[static_cast<size_t>(level - 1)] = button.ref();
  }
  // The handler runs after this function has returned, so it captures the array of references by
  // value; capturing the local by reference would leave it dangling. Index 0 stands for level 1:
  // selecting 3 activates index 2 and hides the rest, and a number outside the range hides them
  // all.
  opener.levelSelected.connect([buttons](int selected) {
    for (size_t i = 0; i < buttons.size(); ++i) buttons[i].setActive(static_cast<int>(i) + 1 == selected);
  });
}

}  // namespace mz::scenes
