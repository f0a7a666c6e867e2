/*
 * Drives the start scene's cloud-data panel: downloading, saving and deleting, and the choice
 * between cloud data and this device's. The buttons start an operation and return; its result
 * arrives later through a handler for the service's load, save or sign-in signals. A finished
 * download takes one path, which copies the cloud values down, refreshes the scene and then
 * decides which boxes to show. Saving this device's data and deleting both end in a new download,
 * so they come back through that same path.
 */
#include "startscene/load_cloud_data.h"

#include "cloud/cloud_ones_services.h"
#include "platform/core/actions.h"
#include "platform/core/scene_object.h"
#include "platform/engine/engine_services.h"
#include "platform/gameservices/game_services.h"
#include "platform/gameservices/records/cloud_variables.h"
#include "platform/store/pref_store.h"
#include "platform/ui/ui_text.h"
#include "progression/lock_or_unlock_levels.h"
#include "shop/ethan_outfit_manager.h"
#include "shop/ethan_specks_manager.h"
#include "startscene/start_scene_nav.h"
#include "state/pref_keys.h"

namespace mz::startscene {

namespace {

// An object that is not set is skipped, so callers need not check their boxes.
void show(const platform::ObjectRef& object, bool shown) {
  if (platform::SceneObject* target = object.get()) target->setActive(shown);
}

}  // namespace

void LoadCloudData::onStart() {
  setProgress("");
  // Added at start-up so that a download begun elsewhere, such as by the sign-in button, is also
  // taken in here.
  addLoadCompleteHandler();
  handlers_.add(engine().gameServices().signInFailed, [this] { onSignInFailed(); });
}

void LoadCloudData::setProgress(std::string_view text) {
  if (CloudProgressText) CloudProgressText->setText(text);
}

void LoadCloudData::addLoadCompleteHandler() {
  handlers_.add(engine().gameServices().loadComplete, [this](bool) { onLoadComplete(); });
}

void LoadCloudData::copyDown() {
  if (auto* services = cloud::CloudOnesServices::instance(world())) services->LoadDataFromCloud();
}

// Called after copyDown() in both places, so that the counters, the bought items and the level
// locks are brought up to date with the copied values.
void LoadCloudData::refreshStartScene() {
  if (StartSceneNav) StartSceneNav->UpdateCoinEnergyHint();
  if (EthanOutfitManager) EthanOutfitManager->CheckIfClothesBought();
  if (EthanSpecksManager) EthanSpecksManager->CheckIfSpecksBought();
  if (LockOrUnlockLevels) LockOrUnlockLevels->CheckAllLockState();
}

// A failed download lands here too: the local copies are copied down all the same.
void LoadCloudData::onLoadComplete() {
  show(SignInFailedBox, false);
  if (CloudUserName) CloudUserName->setText(engine().gameServices().playerDisplayName());
  copyDown();
  setProgress("Data Downloaded");
  refreshStartScene();
  platform::PrefStore& prefs = engine().prefs();
  if (prefs.getInt(state::kGamePlayedBefore) != 1) return;
  // Read before the key is written below, or the question would never appear. With played-before
  // at 1, the first load finds no key and shows the panel and its box; later loads find it and
  // hide both. The key's presence counts, not its value.
  const bool installed = prefs.hasKey(state::kGameInstalled);
  show(SignInInfoPannel, !installed);
  show(UseOldDataConfirmationBox, !installed);
  show(SignInFailedBox, false);
  prefs.setInt(state::kGameInstalled, 1);
}

// The two choice boxes are hidden before the panel is shown, so the failure message does not share
// it with a question.
void LoadCloudData::onSignInFailed() {
  show(UseOldDataConfirmationBox, false);
  show(UseOldOrNewDataConBox, false);
  show(SignInInfoPannel, true);
  show(SignInFailedBox, true);
}

void LoadCloudData::SignInFailedContinuePressed() {
  show(SignInInfoPannel, false);
  show(SignInFailedBox, false);
  show(UseOldDataConfirmationBox, false);
}

// Only starts the download and closes the boxes; the data is taken in when the load completes.
void LoadCloudData::OnContinuePressed() {
  LoadDataButtonPressed();
  show(SignInInfoPannel, false);
  show(UseOldDataConfirmationBox, false);
  show(SignInFailedBox, false);
}

// Goes straight to the deletion without opening the delete confirmation box, since the player has
// already chosen here.
void LoadCloudData::OnFreshStartPressed() {
  Yes_DeleteButtonPressed();
  show(SignInInfoPannel, false);
  show(UseOldDataConfirmationBox, false);
}

void LoadCloudData::SaveDataButtonPressed() {
  setProgress("Saving Data...");
  if (auto* services = cloud::CloudOnesServices::instance(world())) services->SaveDataToCloud();
  handlers_.add(engine().gameServices().saveComplete, [this](bool) { setProgress("Data Saved"); });
}

void LoadCloudData::LoadDataButtonPressed() {
  setProgress("Downloading Data...");
  engine().gameServices().download();
  addLoadCompleteHandler();
}

void LoadCloudData::DeleteDataButtonPressed() { show(DeteteConfirmationBox, true); }

void LoadCloudData::No_DeleteButtonPressed() { show(DeteteConfirmationBox, false); }

void LoadCloudData::Yes_DeleteButtonPressed() {
  gameservices::GameServices& services = engine().gameServices();
  // Walks the whole table of cloud variables, so one added there is reset as well. The upload
  // comes after the loop and so carries all the resets together.
  for (const auto& variable : gameservices::cloudVariables()) services.resetCloudVariable(variable.name);
  services.upload();
  handlers_.add(services.saveComplete, [this](bool) {
    // This device's copies are not changed by the reset itself; the new download brings the reset
    // values down to them.
    LoadDataButtonPressed();
    if (StartSceneNav) StartSceneNav->UpdateCoinEnergyHint();
    show(DeteteConfirmationBox, false);
  });
  setProgress(" Deleted Cloud Data ");
}

// Opened by the sign-in button after its download. Hiding the other two boxes leaves the choice
// between old and new data as the panel's question.
void LoadCloudData::PlayerHasData() {
  setProgress("You have Cloud data.");
  show(UseOldDataConfirmationBox, false);
  show(SignInFailedBox, false);
  show(SignInInfoPannel, true);
  show(UseOldOrNewDataConBox, true);
}

// Starts no download: the cloud values are already here from the one that led to the question, so
// copying them down is enough.
void LoadCloudData::UseOldSavedData() {
  setProgress("Setting up to use Old data.");
  if (CloudUserName) CloudUserName->setText(engine().gameServices().playerDisplayName());
  copyDown();
  refreshStartScene();
  show(SignInInfoPannel, false);
  show(UseOldOrNewDataConBox, false);
}

void LoadCloudData::UseNewData() {
  setProgress("Setting up to use New data.");
  setProgress("Saving Data...");
  if (auto* services = cloud::CloudOnesServices::instance(world())) services->SaveDataToCloud();
  // The download waits until the save has completed; started sooner, it could fetch the old cloud
  // data that the player has just turned down.
  handlers_.add(engine().gameServices().saveComplete, [this](bool) {
    setProgress("Data Saved");
    LoadDataButtonPressed();
  });
  show(SignInInfoPannel, false);
  show(UseOldOrNewDataConBox, false);
}

void LoadCloudData::bindActions(platform::ActionTable& actions) {
  actions.add("SaveDataButtonPressed", [this] { SaveDataButtonPressed(); });
  actions.add("LoadDataButtonPressed", [this] { LoadDataButtonPressed(); });
  actions.add("DeleteDataButtonPressed", [this] { DeleteDataButtonPressed(); });
  actions.add("Yes_DeleteButtonPressed", [this] { Yes_DeleteButtonPressed(); });
  actions.add("No_DeleteButtonPressed", [this] { No_DeleteButtonPressed(); });
  actions.add("OnContinuePressed", [this] { OnContinuePressed(); });
  actions.add("OnFreshStartPressed", [this] { OnFreshStartPressed(); });
  actions.add("SignInFailedContinuePressed", [this] { SignInFailedContinuePressed(); });
  actions.add("UseOldSavedData", [this] { UseOldSavedData(); });
  actions.add("UseNewData", [this] { UseNewData(); });
  actions.add("PlayerHasData", [this] { PlayerHasData(); });
}

}  // namespace mz::startscene
