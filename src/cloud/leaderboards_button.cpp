/*
 * Opens the leaderboard overlay, signing the player in first if needed. Both buttons end in
 * show(), which goes straight to the services when signed in; otherwise signInThenShowAll()
 * connects to the success and failure signals and stopWaiting() cuts both again.
 * LevelLeaderboardButton holds no sign-in logic and passes its identifier to the
 * LeaderboardsButton it refers to.
 */
#include "cloud/leaderboards_button.h"

#include "platform/core/actions.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/engine/engine_services.h"
#include "platform/gameservices/game_services.h"
#include "platform/ui/ui_button.h"

namespace mz::cloud {

void LeaderboardsButton::onCreate() {
  button_ = object().getComponent<platform::UiButton>();
  // The object stays usable without a button: the reference is null, and connecting and
  // disconnecting are skipped.
  if (!button_) platform::logError("LeaderboardsButton must sit on a button; \"" + object().name() + "\" has none");
}

void LeaderboardsButton::onStart() {
  if (platform::UiButton* button = button_.get()) click_ = button->clicked.connect([this] { OnButtonClicked(); });
}

void LeaderboardsButton::onDestroyed() {
  if (platform::UiButton* button = button_.get()) button->clicked.disconnect(click_);
  stopWaiting();
}

void LeaderboardsButton::OnButtonClicked() { show(""); }

void LeaderboardsButton::OnLevelLeaderboardButtonClicked(const std::string& ID) { show(ID); }

void LeaderboardsButton::show(std::string_view board) {
  gameservices::GameServices& services = engine().gameServices();
  if (services.isSignedIn()) {
    services.showLeaderboard(board);
  } else {
    // The requested board is not remembered across the sign-in.
    signInThenShowAll();
  }
}

// The first change of the sign-in state decides; a failed sign-in leaves the state as it was, so
// it too ends the wait, and no later sign-in opens boards nobody asked for any more.
void LeaderboardsButton::signInThenShowAll() {
  // A second press while still waiting drops the first pair of connections; otherwise their
  // handles would be overwritten below and could not be disconnected any more.
  stopWaiting();
  gameservices::GameServices& services = engine().gameServices();
  signedInStateChanged_ = services.signedInStateChanged.connect([this](bool signedIn) {
    stopWaiting();
    if (signedIn) engine().gameServices().showLeaderboard("");
  });
  signInFailed_ = services.signInFailed.connect([this] { stopWaiting(); });
  // Called after both connections are made, so an answer given within this very call is not
  // missed.
  services.signIn(true);
}

void LeaderboardsButton::stopWaiting() {
  // Also reached with no wait under way, as on the first press or on destruction, so the
  // connections may be unmade or already cut.
  gameservices::GameServices& services = engine().gameServices();
  services.signedInStateChanged.disconnect(signedInStateChanged_);
  services.signInFailed.disconnect(signInFailed_);
}

void LeaderboardsButton::bindActions(platform::ActionTable& actions) {
  actions.add("OnButtonClicked", [this] { OnButtonClicked(); });
}

void LevelLeaderboardButton::OnButtonPressed() {
  if (cloud::LeaderboardsButton* boards = LeaderboardsButton.get()) boards->OnLevelLeaderboardButtonClicked(ID);
}

void LevelLeaderboardButton::bindActions(platform::ActionTable& actions) {
  actions.add("OnButtonPressed", [this] { OnButtonPressed(); });
}

}  // namespace mz::cloud
