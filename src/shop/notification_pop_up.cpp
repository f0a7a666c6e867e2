/*
 * Turns the value saved under "ShopItemName" into a message, shows it on the bar and hides the bar
 * again after a wait. The message is read from the saved state at the moment of the call, so a
 * sender must write it first.
 */
#include "shop/notification_pop_up.h"

#include "cloud/cloud_ones_services.h"
#include "platform/core/scene_object.h"
#include "platform/engine/engine_services.h"
#include "platform/store/pref_store.h"
#include "platform/ui/ui_text.h"
#include "state/pref_keys.h"

namespace mz::shop {

std::string notificationTextFor(std::string_view shopItemName) {
  if (shopItemName == kNotEnoughCoins) return "You Don't Have Enough Coins";
  if (shopItemName == kOutfitChanged) return std::string(shopItemName);
  // "25 Coins", for example, becomes "You Get 25 Coins".
  return "You Get " + std::string(shopItemName);
}

void NotificationPopUp::bindActions(platform::ActionTable& actions) {
  actions.add("UpdateNotificationText", [this] { UpdateNotificationText(); });
}

void NotificationPopUp::onStart() { NotificationPopupBar.setActive(false); }

void NotificationPopUp::UpdateNotificationText() {
  NotificationText = notificationTextFor(engine().prefs().getString(state::kShopItemName));
  platform::SceneObject* bar = NotificationPopupBar.get();
  if (bar) {
    // The bar is usually hidden now; the search goes through hidden objects too.
    if (auto* text = bar->findComponentInChildren<platform::UiText>()) text->setText(NotificationText);
    bar->setActive(true);
  }
  // Stands outside the test for the bar, so the upload is asked for even when there is no bar to
  // show the message on.
  if (auto* cloud = cloud::CloudOnesServices::instance(world())) cloud->SaveDataToCloud();
  after(platform::TimeKind::Game, kNotificationSeconds, [this] { NotificationPopupBar.setActive(false); });
}

}  // namespace mz::shop
