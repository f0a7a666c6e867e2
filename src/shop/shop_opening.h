// What the shop does each time it opens: its counters show the balances afresh and the preview's
// camera draws the character turning slowly; when the shop closes the camera stops, so a hidden
// shop costs nothing.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class Camera;
}

namespace mz::shop {

class CoinManager;
class ShopAdManager;
class TotalHintsManager;

class ShopOpening : public platform::ComponentOf<ShopOpening> {
 public:
  static constexpr std::string_view kTypeName = "ShopOpening";

  platform::CompRef<CoinManager> Coins;
  platform::CompRef<TotalHintsManager> Hints;
  platform::CompRef<ShopAdManager> AdOffers;  // its four counters, the energy stars' among them
  platform::CompRef<platform::Camera> PreviewCamera;
  platform::ObjectRef PreviewFigure;  // turns about its vertical axis
  float degreesPerSecond = 24.0f;     // a full turn in 15 s: every side shows while the player chooses

  void onEnabled() override;
  void onDisabled() override;
  void onFrame() override;
};

}  // namespace mz::shop
