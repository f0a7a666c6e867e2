// The shop's message bar. A sender writes a name or a status word to "ShopItemName" and calls
// UpdateNotificationText(); the bar shows the message for 1.55 s of game time and every message
// also uploads the mirrored saved state.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::shop {

// The two status words a sender may write to "ShopItemName"; anything else is a thing got.
inline constexpr std::string_view kNotEnoughCoins = "Not Enough Coins";
inline constexpr std::string_view kOutfitChanged = "Outfit Changed";

// What the bar shows for a "ShopItemName" value: only the exact "Not Enough Coins" and
// "Outfit Changed" are status words; anything else is something the player got.
std::string notificationTextFor(std::string_view shopItemName);

inline constexpr double kNotificationSeconds = 1.55;

class NotificationPopUp : public platform::ComponentOf<NotificationPopUp> {
 public:
  static constexpr std::string_view kTypeName = "NotificationPopUp";

  platform::ObjectRef NotificationPopupBar;  // holds the message's text among its descendants
  std::string NotificationText;              // the message most recently shown

  // Shows the message "ShopItemName" asks for. Each message hides the bar after its own wait,
  // none cancelled: a second message within the wait goes when the first one's wait ends.
  void UpdateNotificationText();

  void bindActions(platform::ActionTable& actions) override;
  void onStart() override;
};

}  // namespace mz::shop
