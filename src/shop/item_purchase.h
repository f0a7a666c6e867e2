// What the shop's components share: paying for an outfit or a specks light, the states of an
// item's buy and wear buttons, putting a material on the preview or the character, showing a
// number and calling the message bar.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/object_ref.h"
#include "platform/render/handles.h"

namespace mz::platform {
class MeshRenderer;
class PrefStore;
class UiButton;
class UiText;
}  // namespace mz::platform

namespace mz::shop {

class NotificationPopUp;

// Reads the balance into `totalCoins` and pays `cost` when it is enough (a balance equal to the
// price is). Paid: writes `itemName` to "ShopItemName", then the rest of the coins. Short: logs
// "TotalCoins:You only Have" with the balance and writes "Not Enough Coins". Either way the
// caller then calls the message bar.
bool payForItem(platform::PrefStore& prefs, int32_t cost, std::string_view itemName, int32_t& totalCoins);

// An owned item can be worn and not bought again; one not owned the reverse.
void showOwned(const platform::CompRef<platform::UiButton>& buy, const platform::CompRef<platform::UiButton>& wear,
               bool owned);

// Gives `renderer` the material at `index`; nothing when either is missing.
void putOn(const platform::CompRef<platform::MeshRenderer>& renderer,
           const std::vector<platform::MaterialHandle>& materials, int index);

// Shows `value` as a plain decimal number (a minus sign for a negative one, no grouping).
void showNumber(const platform::CompRef<platform::UiText>& text, int32_t value);

// Calls the message bar, which shows what "ShopItemName" now holds.
void tell(const platform::CompRef<NotificationPopUp>& bar);

}  // namespace mz::shop
