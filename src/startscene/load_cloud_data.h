// The start scene's side of the cloud save: what a completed download refreshes, the first-run
// question, the sign-in-failed box, and the save, load and delete buttons of the game-services box.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/once_handlers.h"

namespace mz::platform {
class UiText;
}
namespace mz::shop {
class EthanOutfitManager;
class EthanSpecksManager;
}  // namespace mz::shop
namespace mz::progression {
class LockOrUnlockLevels;
}

namespace mz::startscene {

class StartSceneNav;

class LoadCloudData : public platform::ComponentOf<LoadCloudData> {
 public:
  static constexpr std::string_view kTypeName = "LoadCloudData";

  platform::CompRef<platform::UiText> CloudProgressText;
  platform::CompRef<platform::UiText> CloudUserName;
  platform::CompRef<shop::EthanOutfitManager> EthanOutfitManager;
  platform::CompRef<shop::EthanSpecksManager> EthanSpecksManager;
  platform::CompRef<progression::LockOrUnlockLevels> LockOrUnlockLevels;
  platform::CompRef<startscene::StartSceneNav> StartSceneNav;
  platform::ObjectRef DeteteConfirmationBox;
  platform::ObjectRef SignInInfoPannel;
  platform::ObjectRef SignInFailedBox;
  platform::ObjectRef UseOldDataConfirmationBox;
  platform::ObjectRef UseOldOrNewDataConBox;

  void SaveDataButtonPressed();
  void LoadDataButtonPressed();
  void DeleteDataButtonPressed();
  void Yes_DeleteButtonPressed();
  void No_DeleteButtonPressed();
  void OnContinuePressed();
  void OnFreshStartPressed();
  void SignInFailedContinuePressed();
  void UseOldSavedData();
  void UseNewData();
  // The player has cloud data after an explicit sign-in: offers old or new data.
  void PlayerHasData();

  void bindActions(platform::ActionTable& actions) override;
  void onStart() override;

 private:
  void addLoadCompleteHandler();
  void onLoadComplete();
  void onSignInFailed();
  // The counters, outfit buttons, specks and level locks from the saved state.
  void refreshStartScene();
  void copyDown();
  void setProgress(std::string_view text);

  platform::OnceHandlers handlers_;
};

}  // namespace mz::startscene
