// The shop's four rewarded offers: 25 coins, one energy star, one level-complete hint and two
// one-use hints, each for a rewarded video on its own ad unit of the application's one rewarded
// ad. A press disables all four and requests; the ad shows as soon as it has loaded; the reward is
// granted through the message bar. A close, a failed load or a load that times out makes all four
// usable again with "Watch Ad".
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ads/ads_sdk.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class UiButton;
class UiText;
}  // namespace mz::platform

namespace mz::shop {

class NotificationPopUp;

class ShopAdManager : public platform::ComponentOf<ShopAdManager> {
 public:
  static constexpr std::string_view kTypeName = "ShopAdManager";
  using Button = platform::CompRef<platform::UiButton>;
  using Text = platform::CompRef<platform::UiText>;

  enum Offer : int { kCoins, kEnergyStar, kLCHint, kOneUseHint, kOfferCount };

  // All four are the application's one rewarded video, taken at start-up.
  platform::RewardBasedVideoAd* AdCoinReward = nullptr;
  platform::RewardBasedVideoAd* AdEnergyStarReward = nullptr;
  platform::RewardBasedVideoAd* AdLCHintReward = nullptr;
  platform::RewardBasedVideoAd* AdOneUseHintReward = nullptr;
  std::string idApp;
  std::string idRewardCoinVideo, idRewardEnergyStarVideo, idRewardLCHintVideo, idRewardOneUseHintVideo;
  Button GetCoinButton, GetEnergyStarButton, GetLCHintButton, GetOneUseHintButton;
  platform::CompRef<shop::NotificationPopUp> NotificationPopUp;
  Text ShopTotalCoins, ShopTotalEnergyStars, ShopHintLC, ShopHintOneUse;

  // The press of an offer's button: GetCoinsButtonClicked() and its three siblings.
  void ButtonClicked(Offer offer);
  // The grant of a watched offer: ShopAdRewardCoins() and its three siblings.
  void ShopAdReward(Offer offer);
  void UpdateCoinEnergyHint();
  // The offer waiting for its ad, if any.
  std::optional<Offer> pending() const { return pending_; }

  void bindActions(platform::ActionTable& actions) override;
  void onStart() override;
  void onDestroyed() override;

 private:
  void RequestRewardAd(Offer offer);
  bool ShowRewardAd(Offer offer);
  void HandleOnAdLoaded(Offer offer);
  void HandleOnAdClosed(Offer offer);
  platform::AdRequest AdRequestBuild() const { return {}; }
  void setOffersUsable(bool usable);
  void detachHandlers();

  std::optional<Offer> pending_;
  platform::Connection loaded_, failed_, rewarded_, closed_;
};

}  // namespace mz::shop
