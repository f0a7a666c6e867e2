// The level-complete panel's ads: the offer to double the level's coins by a rewarded video, which
// stands for 10.25 s of real time, and the interstitial in front of a restart. The ads never call
// the level: the exit attaches to `rewardEarned` to pay the coins once more, the level-complete
// panel's controller to `interstitialClosed` to reload the level.
#pragma once

#include <string>
#include <string_view>

#include "ads/interstitial_handlers.h"
#include "ads/owned_ad.h"
#include "platform/ads/ads_sdk.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/signal.h"

namespace mz::platform {
class UiButton;
class UiText;
}  // namespace mz::platform

namespace mz::ads {

class RewardAdDoubleCoin : public platform::ComponentOf<RewardAdDoubleCoin> {
 public:
  static constexpr std::string_view kTypeName = "RewardAdDoubleCoin";

  platform::RewardBasedVideoAd* adReward = nullptr;  // the application's one rewarded video
  OwnedAd<platform::InterstitialAd> adInterstitialVideo;
  std::string idApp;
  std::string idRewardVideoDC;
  std::string idInterstitial;
  platform::ObjectRef Get2XGroup;
  platform::CompRef<platform::UiText> LoadingText;
  platform::CompRef<platform::UiButton> Get2XButton;
  platform::CompRef<platform::UiButton> RestartButton;
  bool Button2XPressed = false;

  platform::Signal<> rewardEarned;
  platform::Signal<> interstitialClosed;

  // The level-complete panel opened: the offer stands for `seconds` of real time.
  void CallToDisableButton(float seconds);
  void DoubleRewardButtonClicked();
  // Shows the restart interstitial if one is loaded; `interstitialClosed` fires when it closes.
  void ShowInterstitialVideoAd();
  void DestroyInterstitialVideoAd();

  void HandleOnAdLoaded();
  void HandleOnAdRewarded();
  void HandleOnAdClosed();
  void HandleOnVideoAdLoaded();
  void HandleOnVideoAdOpening();
  void HandleOnVideoAdClosed();

  void bindActions(platform::ActionTable& actions) override;
  void onStart() override;
  void onDestroyed() override;

 private:
  void RequestRewardAd();
  void ShowRewardAd();
  void RequestInterstitialVideoAd();
  platform::AdRequest AdRequestBuild() const { return {}; }
  void Disable2XButtonAfter(float seconds);
  void hideOffer();
  void detachRewardHandlers();
  void detachInterstitialHandlers();

  platform::Connection adLoaded_, adRewarded_, adClosed_;
  InterstitialHandlers videoHandlers_;
  // The offer pays once a visit, even if the ad layer reports its reward more than once.
  bool rewardPaid_ = false;
};

}  // namespace mz::ads
