// The sign-in button of the game-services box: "Sign in" while signed out, "Sign out" while
// signed in. Signing in here downloads, and a player who has cloud data then chooses between it
// and this device's data; signing out asks first.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/once_handlers.h"
#include "platform/core/signal.h"

namespace mz::platform {
class UiButton;
class UiText;
}  // namespace mz::platform

namespace mz::startscene {

class LoadCloudData;

class GoogleSignOutButton : public platform::ComponentOf<GoogleSignOutButton> {
 public:
  static constexpr std::string_view kTypeName = "GoogleSignOutButton";

  // Set by the scene builder.
  platform::CompRef<platform::UiButton> Button;
  platform::CompRef<platform::UiText> ButtonText;
  platform::ObjectRef SignOutConfirmation;
  platform::CompRef<startscene::LoadCloudData> LoadCloudData;

  void OnButtonPressed();
  void SignOutYesPressed();
  void SignOutNoPressed();

  void bindActions(platform::ActionTable& actions) override;
  void onStart() override;
  // Shown again: the label may be out of date.
  void onEnabled() override;
  void onDestroyed() override;

 private:
  void updateLabel();
  void signIn();
  void onSignInDownloaded();

  platform::Connection click_;
  platform::Connection signedInStateChanged_;
  platform::OnceHandlers handlers_;
};

}  // namespace mz::startscene
