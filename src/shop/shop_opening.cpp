/*
 * Refreshes the shop's counters and switches the preview camera on when the component is enabled,
 * switches the camera off when it is disabled, and turns the preview figure a little each frame. A
 * reference that is not set is skipped, so the rest still works.
 */
#include "shop/shop_opening.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/engine/engine_services.h"
#include "platform/render/camera.h"
#include "shop/coin_manager.h"
#include "shop/shop_ad_manager.h"
#include "shop/total_hints_manager.h"

namespace mz::shop {

void ShopOpening::onEnabled() {
  // Before the counters' own first start-up, which shows the same values.
  if (CoinManager* coins = Coins.get()) coins->CallUpdateText();
  if (TotalHintsManager* hints = Hints.get()) hints->UpdateHintText();
  if (ShopAdManager* adOffers = AdOffers.get()) adOffers->UpdateCoinEnergyHint();
  if (platform::Camera* camera = PreviewCamera.get()) camera->setEnabled(true);
}

void ShopOpening::onDisabled() {
  if (platform::Camera* camera = PreviewCamera.get()) camera->setEnabled(false);
}

void ShopOpening::onFrame() {
  platform::SceneObject* figure = PreviewFigure.get();
  if (!figure) return;
  // Scaled by the frame time, so the speed does not depend on the frame rate: at 60 frames a
  // second a step is 0.4 degrees, and 900 steps make the full turn.
  const float turn = glm::radians(degreesPerSecond) * engine().time().deltaTime();
  // The new turn stands on the left of the product, so it is made about the parent's vertical axis
  // even when the figure itself is tilted.
  figure->setLocalRotation(glm::angleAxis(turn, glm::vec3(0.0f, 1.0f, 0.0f)) * figure->localRotation());
}

}  // namespace mz::shop
