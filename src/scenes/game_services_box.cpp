/*
 * Builds the cloud save's buttons, texts and question boxes and ties them to a LoadCloudData
 * component on an object of its own. The component is created first, since the buttons bind to it
 * and the builders store the objects they make in its fields. Signing in and out is handled apart,
 * by a GoogleSignOutButton component that sits on its button and points back to the cloud
 * component. The menus and the level selection must exist beforehand, and so must the shop,
 * because its managers are searched for in the world once and not again.
 */
#include "scenes/game_services_box.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/ui/ui_back_button.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"
#include "progression/lock_or_unlock_levels.h"
#include "scenes/level_selection_panel.h"
#include "scenes/start_menus.h"
#include "shop/ethan_outfit_manager.h"
#include "shop/ethan_specks_manager.h"
#include "startscene/google_sign_out_button.h"
#include "startscene/load_cloud_data.h"
#include "startscene/start_scene_nav.h"

namespace mz::scenes {

namespace {

namespace ui = platform::ui;
using platform::SceneObject;
using startscene::GoogleSignOutButton;
using startscene::LoadCloudData;
using ui::Anchor;
using ui::ButtonStyle;

constexpr glm::vec2 kButtonSize{220.0f, 72.0f};

// The click is bound by method name, so `action` must match a method the target offers under
// exactly that spelling; the compiler cannot check it. Returning the button lets callers mark it
// as the back button.
SceneObject& actionButton(SceneObject& parent, std::string name, std::string_view label, platform::Component& target,
                          std::string action, glm::vec2 position) {
  SceneObject& button =
      ui::button(parent, std::move(name), label, ButtonStyle::Menu, {Anchor::Center, position, kButtonSize});
  ui::bindClick(button, target, std::move(action));
  return button;
}

// A hidden box of the sign-in information panel: a message and its buttons.
SceneObject& infoBox(SceneObject& panel, std::string name, std::string_view message) {
  SceneObject& box = ui::card(panel, std::move(name), {Anchor::Center, {0.0f, 0.0f}, {760.0f, 360.0f}});
  ui::text(box, "Message", message, {Anchor::Top, {0.0f, -48.0f}, {680.0f, 140.0f}}, ui::kBodyPx);
  // Each box starts hidden and is reached afterwards through the reference its builder stores in a
  // component.
  box.setActive(false);
  return box;
}

void buildSignInInfoPannel(SceneObject& canvas, LoadCloudData& cloud) {
  SceneObject& panel = ui::panel(canvas, "SignInInfoPannel", true);
  SceneObject& failed =
      infoBox(panel, "SignInFailedBox", "Signing in failed. You can play on with this device's data.");
  // The only button of this box, so going back can mean the same as continuing. The two boxes
  // below offer two different outcomes and mark neither as back, which leaves the choice to the
  // player.
  platform::markBack(actionButton(failed, "SignInFailedContinueButton", "Continue", cloud,
                                  "SignInFailedContinuePressed", {0.0f, -100.0f}));
  SceneObject& oldData = infoBox(panel, "UseOldDataConfirmationBox",
                                 "Your saved progress was found in the cloud and is now on this device.");
  actionButton(oldData, "ContinueButton", "Continue", cloud, "OnContinuePressed", {-130.0f, -100.0f});
  actionButton(oldData, "FreshStartButton", "Fresh start", cloud, "OnFreshStartPressed", {130.0f, -100.0f});
  SceneObject& choice = infoBox(panel, "UseOldOrNewDataConBox", "Use the progress from the cloud, or this device's?");
  actionButton(choice, "UseOldDataButton", "Cloud data", cloud, "UseOldSavedData", {-130.0f, -100.0f});
  actionButton(choice, "UseNewDataButton", "This device", cloud, "UseNewData", {130.0f, -100.0f});
  // The panel is hidden as well as the boxes in it, so showing a message takes both: the panel and
  // the one box wanted.
  panel.setActive(false);
  cloud.SignInInfoPannel = panel.ref();
  cloud.SignInFailedBox = failed.ref();
  cloud.UseOldDataConfirmationBox = oldData.ref();
  cloud.UseOldOrNewDataConBox = choice.ref();
}

// Both texts start empty and are handed to the cloud component, which is where their content has
// to come from.
void fillGoogleSettingsBox(SceneObject& box, LoadCloudData& cloud) {
  SceneObject& name =
      ui::text(box, "CloudUserName", "", {Anchor::Center, {-140.0f, 10.0f}, {520.0f, 40.0f}}, ui::kBodyPx);
  SceneObject& progress = ui::text(box, "CloudProgressText", "", {Anchor::Center, {0.0f, -140.0f}, {800.0f, 40.0f}},
                                   ui::kBodyPx, ui::kMutedInk);
  // The three buttons stand 240 apart and are 220 wide, which leaves 20 between them; a wider
  // kButtonSize would make them touch.
  actionButton(box, "SaveDataButton", "Save", cloud, "SaveDataButtonPressed", {-240.0f, -70.0f});
  actionButton(box, "LoadDataButton", "Load", cloud, "LoadDataButtonPressed", {0.0f, -70.0f});
  actionButton(box, "DeleteDataButton", "Delete", cloud, "DeleteDataButtonPressed", {240.0f, -70.0f});
  SceneObject& confirm = infoBox(box, "DeteteConfirmationBox", "Delete your progress in the cloud?");
  actionButton(confirm, "YesDeleteButton", "Yes", cloud, "Yes_DeleteButtonPressed", {-130.0f, -100.0f});
  // Going back counts as "No", so leaving the question takes the answer that does not confirm the
  // deletion.
  platform::markBack(actionButton(confirm, "NoDeleteButton", "No", cloud, "No_DeleteButtonPressed", {130.0f, -100.0f}));
  cloud.CloudUserName = name.getComponent<platform::UiText>();
  cloud.CloudProgressText = progress.getComponent<platform::UiText>();
  cloud.DeteteConfirmationBox = confirm.ref();
}

// The sign-in button; it reacts to its clicks itself, so that it can let go of them when it goes.
void addSignInButton(SceneObject& box, LoadCloudData& cloud) {
  SceneObject& button = ui::button(box, "GoogleSignOutButton", "Sign in", ButtonStyle::Play,
                                   {Anchor::Center, {240.0f, 10.0f}, kButtonSize});
  // Must exist before the confirmation's buttons, which bind to this component and not to the
  // cloud one.
  auto& signIn = button.addComponent<GoogleSignOutButton>();
  SceneObject& confirm = infoBox(box, "SignOutConfirmation", "Sign out of the game services?");
  actionButton(confirm, "YesSignOutButton", "Yes", signIn, "SignOutYesPressed", {-130.0f, -100.0f});
  platform::markBack(actionButton(confirm, "NoSignOutButton", "No", signIn, "SignOutNoPressed", {130.0f, -100.0f}));
  signIn.Button = button.getComponent<platform::UiButton>();
  // Relies on ui::button keeping its caption in a child called "Label". The result is used without
  // a check, so a change of that name has to be made here too.
  signIn.ButtonText = button.findChild("Label")->getComponent<platform::UiText>();
  signIn.SignOutConfirmation = confirm.ref();
  // A plain pointer, so the cloud component must outlive the sign-in button's use of it. It sits
  // on a separate object, outside the settings box.
  signIn.LoadCloudData = &cloud;
}

}  // namespace

void buildGameServicesBox(platform::Engine& engine, const StartMenus& menus, const LevelSelectionPannel& levels) {
  platform::World& world = engine.world();
  // Created without a parent, so hiding a menu or the settings box does not switch the component
  // off with it.
  auto& cloud = world.create("LoadCloudData").addComponent<LoadCloudData>();
  cloud.StartSceneNav = menus.nav;
  cloud.LockOrUnlockLevels = levels.lockOrUnlockLevels;
  // The shop's builder keeps its managers to itself; they are found once here.
  cloud.EthanOutfitManager = world.findComponent<shop::EthanOutfitManager>();
  cloud.EthanSpecksManager = world.findComponent<shop::EthanSpecksManager>();
  // The settings box is optional: without it the buttons, texts and sign-in are skipped, and the
  // component's fields for them stay unset. The information panel is still built, and it needs the
  // menus' canvas in either case.
  if (SceneObject* box = menus.nav->GoogleSettingsBox.get()) {
    fillGoogleSettingsBox(*box, cloud);
    addSignInButton(*box, cloud);
  }
  buildSignInInfoPannel(*menus.canvas, cloud);
}

}  // namespace mz::scenes
