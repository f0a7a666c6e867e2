// The shop's contents inside the start scene's "ShopPannel" card: the outfit and specks tabs,
// the turning 3D preview, the items with their prices and buy and wear buttons, the hint offers,
// the coin and hint counters, and the message bar's component. Prices: docs/shop.md.
#pragma once

namespace mz::platform {
class SceneObject;
}

namespace mz::scenes {

// `card` is the shop's card; `messageBar` the start scene's "NotificationPopupBar".
void buildShopContents(platform::SceneObject& card, platform::SceneObject& messageBar);

}  // namespace mz::scenes
