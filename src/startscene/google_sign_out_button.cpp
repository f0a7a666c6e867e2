/*
 * Keeps a button's label in step with the signed-in state and starts signing in or out when it is
 * pressed. Signing out goes through a confirmation box. Signing in runs as a chain of callbacks:
 * initialisation completes, the download starts, and once that has ended the downloaded
 * played-before value decides whether the player is offered a choice of data.
 */
#include "startscene/google_sign_out_button.h"

#include "platform/core/actions.h"
#include "platform/core/scene_object.h"
#include "platform/engine/engine_services.h"
#include "platform/gameservices/game_services.h"
#include "platform/store/pref_store.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"
#include "startscene/load_cloud_data.h"
#include "state/pref_keys.h"

namespace mz::startscene {

void GoogleSignOutButton::onStart() {
  if (platform::UiButton* button = Button.get()) click_ = button->clicked.connect([this] { OnButtonPressed(); });
  signedInStateChanged_ = engine().gameServices().signedInStateChanged.connect([this](bool) { updateLabel(); });
  updateLabel();
}

void GoogleSignOutButton::onEnabled() { updateLabel(); }

// Both signals belong to other objects and their handlers capture this; left connected, they could
// call into a destroyed component.
void GoogleSignOutButton::onDestroyed() {
  if (platform::UiButton* button = Button.get()) button->clicked.disconnect(click_);
  engine().gameServices().signedInStateChanged.disconnect(signedInStateChanged_);
}

void GoogleSignOutButton::updateLabel() {
  if (platform::UiText* text = ButtonText.get()) {
    text->setText(engine().gameServices().isSignedIn() ? "Sign out" : "Sign in");
  }
}

void GoogleSignOutButton::OnButtonPressed() {
  // Asks the service at the moment of the press and does not rely on the label.
  if (engine().gameServices().isSignedIn()) {
    if (platform::SceneObject* box = SignOutConfirmation.get()) box->setActive(true);
  } else {
    signIn();
  }
}

void GoogleSignOutButton::signIn() {
  gameservices::GameServices& services = engine().gameServices();
  services.signIn(true);
  services.initialise(true, true, true);
  // The download waits for initialisation, and the handler for its end is added only then, so a
  // load that completed earlier does not count as this sign-in's result.
  handlers_.add(services.initialisationComplete, [this] {
    engine().gameServices().download();
    handlers_.add(engine().gameServices().loadComplete, [this](bool) { onSignInDownloaded(); });
  });
}

// What the download found decides: a player with cloud data chooses between it and this device's.
void GoogleSignOutButton::onSignInDownloaded() {
  const int32_t playedBefore = engine().gameServices().getCloudVariable(state::kGamePlayedBefore);
  // The cloud's value is saved whatever it is; only 1 goes on to open the choice.
  engine().prefs().setInt(state::kGamePlayedBefore, playedBefore);
  if (playedBefore != 1) return;
  if (startscene::LoadCloudData* cloud = LoadCloudData.get()) cloud->PlayerHasData();
}

// The label is not touched here: it follows the service's signedInStateChanged signal.
void GoogleSignOutButton::SignOutYesPressed() {
  engine().gameServices().signOut();
  if (platform::SceneObject* box = SignOutConfirmation.get()) box->setActive(false);
}

void GoogleSignOutButton::SignOutNoPressed() {
  if (platform::SceneObject* box = SignOutConfirmation.get()) box->setActive(false);
}

void GoogleSignOutButton::bindActions(platform::ActionTable& actions) {
  actions.add("OnButtonPressed", [this] { OnButtonPressed(); });
  actions.add("SignOutYesPressed", [this] { SignOutYesPressed(); });
  actions.add("SignOutNoPressed", [this] { SignOutNoPressed(); });
}

}  // namespace mz::startscene
